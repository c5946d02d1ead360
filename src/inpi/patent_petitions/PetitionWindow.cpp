/*
 * Builds the spec that every patent petition window gives the request-window base, and supplies
 * the refusal and nature-code check these windows share. petitionSpec lays the setup's names,
 * table, print settings and fixed rules over a caller's spec, and the constructor passes the
 * result to the base before any other setup runs.
 */
#include "inpi/patent_petitions/PetitionWindow.h"

#include "inpi/patent_petitions/PetitionRequests.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "startup/Globals.h"

#include <QFileInfo>

namespace orv::inpi {

namespace {

RequestWindowSpec petitionSpec(const PetitionWindowSetup& setup, RequestWindowSpec s)
{
    s.formName = setup.formName;
    s.heading = setup.heading;
    s.tabs = setup.tabs;
    s.table = setup.table;
    s.saveTitle = setup.title;
    s.deleteTitle = setup.title;
    s.clearTitle = QStringLiteral("Petição de Patente");
    s.saveQuestion = setup.saveQuestion;
    // Only a delete question given by the caller survives; the save question and the titles always
    // come from the setup.
    if (s.deleteQuestion.isEmpty())
        s.deleteQuestion = QStringLiteral("Exclui Pedido? ");
    s.required = {{QStringLiteral("NumProcesso"), QStringLiteral(" Número do Processo não pode ficar em branco ! "),
                   true}};
    // The design window's rows of the same table never show here.
    s.listByNumber(QStringLiteral("(SELECT NumProcesso, IIf(Selecionaimp, 'SIM', 'NÃO') AS Imprime FROM [%1] "
                                  "WHERE PatenteDesenho = 0 ORDER BY rowid)")
                       .arg(setup.table.name));
    s.formsTable = setup.formsTable;
    // A window that prints into the forms database writes no data file: the
    // template is given the table itself. Any other prints to a data file
    // of its template's name.
    if (setup.formsTable.isEmpty())
        s.dataFileName = QFileInfo(setup.templateName).completeBaseName() + QStringLiteral(".txt");
    s.templateName = setup.templateName;
    s.printColumns = setup.printColumns;
    return s;
}

} // namespace

PetitionWindow::PetitionWindow(Globals& globals, const PetitionWindowSetup& setup, RequestWindowSpec spec)
    : RequestWindow(globals, petitionSpec(setup, std::move(spec))), m_title(setup.title)
{
}

bool PetitionWindow::refuse(const QString& message, QWidget* focus, bool skipNextGridLoad)
{
    ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Exclamation, m_title);
    // Focus goes only to a single-line or multi-line text box; any other widget, or a null one, is
    // left unfocused.
    if (auto* box = qobject_cast<ui::TextBox*>(focus))
        box->takeFocus();
    else if (auto* lines = qobject_cast<ui::MultiLineTextBox*>(focus))
        lines->takeFocus();
    if (skipNextGridLoad)
        skipNextGridLoadOnce();
    return false;
}

bool PetitionWindow::natureChecked()
{
    try {
        if (isNatureCode(*G.BackEndDatabase, NumProcesso->text()))
            return true;
    } catch (const db::DbError& e) {
        // A database error shows its own message and refuses without focusing the number or
        // skipping the grid load.
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, m_title);
        return false;
    }
    return refuse(QStringLiteral("Natureza do Processo é inválida !"), NumProcesso, true);
}

} // namespace orv::inpi
