// The process register's texts tab, and the ends of its include and save
// flows, which both registers run alike.

#include "registers/processes/ProcessRegisterWindow.h"

#include "platform/db/Database.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/PlainTextBox.h"
#include "registers/processes/ProcessNumbers.h"
#include "registers/processes/RegisterBoxes.h"

#include <QFormLayout>
#include <QPlainTextEdit>

#include <initializer_list>

namespace orv {

namespace {

// A box of several lines, `height` pixels high, its scroll bar always shown.
QPlainTextEdit* newText(const QString& name, QWidget* parent, int height)
{
    auto* box = new ui::PlainTextBox(parent);
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFixedHeight(height);
    return box;
}

} // namespace

// Sets m_titleBox, m_inventorsBox and m_nationalClassBox, which readTexts, showTexts and
// clearTexts go through, so it must run before any of them. Resumo and Observações always take
// several lines, at the tab's heights.
ProcessRegisterWindow::TextsTabBoxes ProcessRegisterWindow::buildTextsTab(QWidget* page, const TextsTab& tab)
{
    auto* form = new QFormLayout(page);
    // A height above 0 gives a box of several lines, 0 gives one line: a titleHeight of 0 makes a
    // ui::TextBox, an inventorsHeight of 60 a QPlainTextEdit 60 pixels high.
    const auto lineOrLines = [page](const QString& name, int height) -> QWidget* {
        if (height > 0)
            return newText(name, page, height);
        return registerboxes::newBox(name, page);
    };
    TextsTabBoxes boxes;
    boxes.title = lineOrLines(QStringLiteral("Título"), tab.titleHeight);
    form->addRow(QStringLiteral("Título :"), boxes.title);
    Resumo = newText(QStringLiteral("Resumo"), page, tab.abstractHeight);
    form->addRow(QStringLiteral("Resumo :"), Resumo);
    boxes.inventors = lineOrLines(QStringLiteral("Inventores"), tab.inventorsHeight);
    form->addRow(QStringLiteral("Inventores :"), boxes.inventors);
    boxes.nationalClass = lineOrLines(QStringLiteral("ClassNacional"), tab.nationalClassHeight);
    form->addRow(QStringLiteral("Classificação Nacional :"), boxes.nationalClass);
    Observações = newText(QStringLiteral("Observações"), page, tab.notesHeight);
    form->addRow(QStringLiteral("Observações :"), Observações);
    Reivindicações = registerboxes::newBox(QStringLiteral("Reivindicações"), page, tab.claimsLength);
    Reivindicações->setMaximumWidth(80);
    form->addRow(QStringLiteral("Qtde de Reivindicações :"), Reivindicações);
    m_titleBox = boxes.title;
    m_inventorsBox = boxes.inventors;
    m_nationalClassBox = boxes.nationalClass;
    return boxes;
}

// Any box that is not a QPlainTextEdit is taken to be a ui::TextBox, as buildTextsTab makes only
// these two kinds.
QString ProcessRegisterWindow::textOf(const QWidget* box)
{
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(box))
        return lines->toPlainText();
    return static_cast<const ui::TextBox*>(box)->text();
}

void ProcessRegisterWindow::setTextOf(QWidget* box, const QString& text)
{
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
    else
        static_cast<ui::TextBox*>(box)->setText(text);
}

void ProcessRegisterWindow::clearTexts()
{
    // Resumo and Observações always take the first branch and Reivindicações always the second;
    // the other three go by the kind their register chose.
    for (QWidget* box : std::initializer_list<QWidget*>{m_titleBox, Resumo, m_inventorsBox, m_nationalClassBox,
                                                         Observações, Reivindicações}) {
        if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
            lines->clear();
        else
            static_cast<ui::TextBox*>(box)->clear();
    }
}

bool ProcessRegisterWindow::inclusionConfirmed(const QString& title)
{
    // The grids' edits are written first; when that fails, the user is not asked and the inclusion
    // is refused.
    return grids->commitEdits()
           && ui::msgBox(QStringLiteral("Incluir Processo?"), ui::Buttons::OkCancel, ui::Icon::None, title)
                  == ui::Answer::Ok;
}

void ProcessRegisterWindow::showSaved(const QString& title, const QString& number)
{
    // Read before LimpaCampos, which sets the nature back; it is then put back from this copy.
    const QString nature = Natureza->text();
    // The process saved is still shown while the user is told: its next
    // payment is the one just written, in the window its grid shows.
    try {
        // A database error here is shown, but the user is still told the save went through, and
        // the window is still cleared or reloaded.
        showNextPayment(processes::FormataChaveProcesso(nature, number));
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
    }
    ui::msgBox(QStringLiteral("Alterações executadas!"), ui::Buttons::Ok, ui::Icon::None, title);
    // A text of 0, or one that is no number, means the window was opened on its own.
    if (OrigemForm->text().toInt() == 0) {
        LimpaCampos();
        Natureza->setText(nature);
        narrowSelector(nature);
    } else {
        // The selector is narrowed to the nature before it takes the number, and loadSelected then
        // shows the process as it now is.
        narrowSelector(nature);
        m_selector->setText(number);
        loadSelected();
    }
}

} // namespace orv
