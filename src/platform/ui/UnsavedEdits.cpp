/*
 * Tracks whether the record a window shows has edits not yet saved, and asks the user before they
 * are lost. take() records a baseline: the window's values, whether any key box read something,
 * and the selector's code and text. changed() compares against that baseline and also counts grid
 * rows being typed. settle() asks through settleEdits and keeps the focus where it was when the
 * user stays. choiceMayShow() puts the selector back on the shown record while edits are saved,
 * then restores the user's choice; m_asking blocks re-entry while the question is up.
 */
#include "platform/ui/UnsavedEdits.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EditedBox.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include <algorithm>

namespace orv::ui {

namespace {

// A widget of none of these kinds never reads empty, so as a key box it always counts as naming a
// record.
bool readsEmpty(const QWidget* box)
{
    if (const auto* data = qobject_cast<const DataCombo*>(box))
        return data->text().isEmpty();
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText().isEmpty();
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text().isEmpty();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(box))
        return lines->toPlainText().isEmpty();
    return false;
}

} // namespace

bool settleEdits(bool changed, const std::function<bool()>& save, const QString& title)
{
    if (!changed)
        return true;
    // Ok and Cancel both fall through to false, so the caller stays where it is.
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
    setCheckedAtSave(selector, false);
}

void UnsavedEdits::setKeyBoxes(std::vector<QWidget*> boxes)
{
    m_keyBoxes.assign(boxes.begin(), boxes.end());
}

bool UnsavedEdits::keysEmpty() const
{
    // A key box already destroyed counts as empty; an empty list gives true, which changed() never
    // consults.
    return std::all_of(m_keyBoxes.begin(), m_keyBoxes.end(),
                       [](const QPointer<QWidget>& box) { return !box || readsEmpty(box); });
}

void UnsavedEdits::take(QWidget* window)
{
    m_window = window;
    m_values.take(window);
    m_keyShown = !keysEmpty();
    if (m_selector) {
        m_selectorCode = m_selector->boundText();
        m_selectorText = m_selector->text();
    }
}

bool UnsavedEdits::changed() const
{
    // Example: key boxes number and name, both empty at take() and still empty, give false, so
    // nothing is asked.
    if (!m_window || (!m_keyBoxes.empty() && !m_keyShown && keysEmpty()))
        return false;
    // Grids are checked first, since a row still being typed may not yet show in the tracked
    // values.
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
    // m_asking is set only when there is a question to ask, and the rollback clears it on every
    // return.
    QScopedValueRollback<bool> asking(m_asking, edited);
    if (settleEdits(edited, save, title))
        return true;
    // Cancelar, or a save refused (its refusal pointing at a box): the user
    // goes on there, whatever the handler that asked does next.
    keepFocusWhereItIs(m_window);
    return false;
}

bool UnsavedEdits::choiceMayShow(const std::function<bool()>& save, const QString& title)
{
    // While the question is up, a selector change set off by the message box's focus moves is
    // ignored.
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
    // The selector goes back to the shown record so that the save writes that record, not the new
    // choice.
    if (m_selectorText.isEmpty()) {
        m_selector->setText(QString());
    } else {
        m_selector->setBoundText(m_selectorCode);
        // setText runs only when setting the bound code did not already bring back the old text.
        if (m_selector->text() != m_selectorText)
            m_selector->setText(m_selectorText);
    }
    if (!settle(save, title))
        return false;
    // A save empties the window or shows its record again: the choice holds.
    m_selector->setBoundText(chosenCode);
    // If the chosen code alone leaves the text empty, the text the user chose is put back.
    if (m_selector->text().isEmpty())
        m_selector->setText(chosenText);
    return true;
}

} // namespace orv::ui
