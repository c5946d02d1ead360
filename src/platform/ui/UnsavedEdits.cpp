#include "platform/ui/UnsavedEdits.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageService.h"

#include <QScopedValueRollback>

namespace orv::ui {

bool settleEdits(bool changed, const std::function<bool()>& save, const QString& title)
{
    if (!changed)
        return true;
    switch (msgBox(QStringLiteral("Gravar as alterações?"), Buttons::YesNoCancel, Icon::Question, title)) {
    case Answer::Yes:
        return save();
    case Answer::No:
        return true;
    case Answer::Ok:
    case Answer::Cancel:
        break;
    }
    return false;
}

void UnsavedEdits::setSelector(DataCombo* selector)
{
    m_selector = selector;
    m_values.ignore(selector);
}

void UnsavedEdits::take(QWidget* window)
{
    m_window = window;
    m_values.take(window);
    if (m_selector) {
        m_selectorCode = m_selector->boundText();
        m_selectorText = m_selector->text();
    }
}

bool UnsavedEdits::changed() const
{
    if (!m_window)
        return false;
    for (const DataGrid* grid : m_window->findChildren<DataGrid*>())
        if (grid->rowChanged() || grid->isEditingCell())
            return true;
    return m_values.changed();
}

bool UnsavedEdits::settle(const std::function<bool()>& save, const QString& title)
{
    if (m_asking)
        return false;
    const bool edited = changed();
    QScopedValueRollback<bool> asking(m_asking, edited);
    return settleEdits(edited, save, title);
}

bool UnsavedEdits::choiceMayShow(const std::function<bool()>& save, const QString& title)
{
    if (m_asking || !m_selector)
        return false;
    if (!changed())
        return true;
    const QString chosenCode = m_selector->boundText();
    const QString chosenText = m_selector->text();
    // An emptied selector names no record to show.
    if (chosenText.isEmpty())
        return true;
    if (chosenText == m_selectorText && chosenCode == m_selectorCode)
        return false;
    if (m_selectorText.isEmpty()) {
        m_selector->setText(QString());
    } else {
        m_selector->setBoundText(m_selectorCode);
        if (m_selector->text() != m_selectorText)
            m_selector->setText(m_selectorText);
    }
    if (!settle(save, title))
        return false;
    // A save empties the window or shows its record again: the choice holds.
    m_selector->setBoundText(chosenCode);
    if (m_selector->text().isEmpty())
        m_selector->setText(chosenText);
    return true;
}

} // namespace orv::ui
