/*
 * Keeps the contracts and computer programs in an editable grid over the Contratos table, ordered
 * by type and process number. A column edit is checked against the back-end database. A row with
 * no process number is refused. Writing a row copies a changed number into the process index, and
 * deleting asks its own question and then removes that index row. Double-clicking a number opens
 * the history window with it. Each database failure is shown and cancels the grid action it came
 * from.
 */
#include "registers/parties/frmContratoPrograma.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orv {

namespace {

// These indices follow the order of the columns given to setColumns.
enum Column { Tipo = 0, Processo = 1, Observação = 2 };

// The history window is looked up in the form registry under this name.
const QString HistoryForm = QStringLiteral("frmHistórico");

void showWriteError(const db::DbError& e)
{
    ui::msgBox(QStringLiteral("Não foi possível gravar as alterações:\n") + e.message(), ui::Buttons::Ok,
               ui::Icon::Critical, ContractsTitle);
}

} // namespace

frmContratoPrograma::frmContratoPrograma(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmContratoPrograma"), parent), m_globals(globals)
{
    QVBoxLayout* layout = frameGridWindow(
        this, QStringLiteral("Cadastro de Contratos e Programas de Computador para Acompanhamento"), globals);
    layout->addWidget(new QLabel(QStringLiteral("Tipo : C = Contrato ; P = Programa de Computador")));
    GridContratos = new ui::DataGrid(QStringLiteral("GridContratos"));
    GridContratos->setColumns({
        {QStringLiteral("Tipo"), QStringLiteral("Tipo")},
        // As wide as today's process numbers, which are never cut.
        {QStringLiteral("Processo"), QStringLiteral("Processo"), false, ui::GridColumn::Kind::Text, 0, {},
         QStringLiteral("10 2025 006151-1")},
        {QStringLiteral("Observação"), QStringLiteral("Observação")},
    });
    GridContratos->setMinimumSize(ui::twips(8000), ui::twips(4000));
    // The window asks its own question before a delete.
    GridContratos->setConfirmDelete(false);
    Sair = exitButton(nullptr);
    layout->addWidget(GridContratos);
    layout->addWidget(Sair, 0, Qt::AlignRight);

    // Each grid event passes a cancel flag by reference; setting it true stops the update, write
    // or delete in progress.
    connect(GridContratos, &ui::DataGrid::beforeColUpdate, this,
            [this](int col, const QVariant& previous, bool& cancel) {
                GridContratos_BeforeColUpdate(col, previous, cancel);
            });
    connect(GridContratos, &ui::DataGrid::beforeUpdate, this,
            [this](bool& cancel) { GridContratos_BeforeUpdate(cancel); });
    connect(GridContratos, &ui::DataGrid::writingRow, this,
            [this](bool& cancel) { GridContratos_WritingRow(cancel); });
    connect(GridContratos, &ui::DataGrid::beforeDelete, this,
            [this](bool& cancel) { GridContratos_BeforeDelete(cancel); });
    connect(GridContratos, &ui::DataGrid::deletingRow, this,
            [this](bool& cancel) { GridContratos_DeletingRow(cancel); });
    connect(GridContratos, &ui::DataGrid::dblClick, this, [this] { GridContratos_DblClick(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmContratoPrograma::onLoad()
{
    allowGridEdits(GridContratos, m_globals);
    // The source query sorts by tipo and then processo.
    openGridSource(Contratos, GridContratos, m_globals, QStringLiteral("Select * from Contratos order by tipo,processo"),
                   QStringLiteral("os contratos"));
}

void frmContratoPrograma::GridContratos_BeforeColUpdate(int col, const QVariant& previous, bool& cancel)
{
    try {
        // The check gets the typed text and the cell's previous value, and may query the database,
        // so it can throw; applyVerdict turns its verdict into the cancel flag.
        applyVerdict(GridContratos, col,
                     checkContractCell(*m_globals.BackEndDatabase, col, GridContratos->columnText(col), previous),
                     cancel);
    } catch (const db::DbError& e) {
        showWriteError(e);
        cancel = true;
    }
}

void frmContratoPrograma::GridContratos_BeforeUpdate(bool& cancel)
{
    const QString number = GridContratos->columnText(Processo);
    if (number.isEmpty()) {
        // A contract without a number could never be found nor mirrored.
        ui::msgBox(QStringLiteral("Número do Processo não pode ficar em branco !"), ui::Buttons::Ok,
                   ui::Icon::Critical, ContractsTitle);
        cancel = true;
    }
}

void frmContratoPrograma::GridContratos_WritingRow(bool& cancel)
{
    const QString number = GridContratos->columnText(Processo);
    const int row = GridContratos->row();
    // A row at or past the fetched count, such as a row being added, has no stored value, so an
    // empty QVariant stands for no number yet.
    const QVariant stored =
        row < Contratos.fetchedCount() ? Contratos.value(row, QStringLiteral("Processo")) : QVariant();
    // Example: a stored "X" with "X" typed skips the index write, while a null stored value always
    // leads to a mirror.
    if (!db::isNull(stored) && stored.toString() == number)
        return;
    // The index row is written with the contract's row, in one transaction.
    try {
        // The old number, null for a new row, goes with the new one so the index row can be found
        // and rewritten.
        mirrorContractNumber(*m_globals.BackEndDatabase, stored, number);
    } catch (const db::DbError& e) {
        showWriteError(e);
        cancel = true;
    }
}

// The row as stored is what a delete names and takes with it: a number typed
// but not written is no process.
QString frmContratoPrograma::storedText(const QString& field) const
{
    // The field comes from the data control's current record, not from the grid text being edited.
    return Contratos.field(field).toString();
}

void frmContratoPrograma::GridContratos_BeforeDelete(bool& cancel)
{
    const QString question =
        contractDeleteQuestion(storedText(QStringLiteral("Tipo")), storedText(QStringLiteral("Processo")));
    // Any answer but Ok cancels the delete.
    if (ui::msgBox(question, ui::Buttons::OkCancel) != ui::Answer::Ok)
        cancel = true;
}

void frmContratoPrograma::GridContratos_DeletingRow(bool& cancel)
{
    // The index row goes with the contract, in one transaction.
    try {
        // The index row is named by the stored number, not by the number typed in the grid.
        deleteContractIndexRow(*m_globals.BackEndDatabase, storedText(QStringLiteral("Processo")));
    } catch (const db::DbError& e) {
        showWriteError(e);
        cancel = true;
    }
}

void frmContratoPrograma::GridContratos_DblClick()
{
    // Only a double-click on the process column opens anything.
    if (GridContratos->col() != Processo)
        return;
    const QString number = GridContratos->columnText(Processo);
    // The history window opens where it is registered; elsewhere nothing happens.
    if (number.isEmpty() || !ui::FormRegistry::instance().isRegistered(HistoryForm))
        return;
    // The registry may still give no form, and then nothing opens.
    ui::Form* history = ui::FormRegistry::instance().form(HistoryForm);
    if (!history)
        return;
    // The history boxes are found by object name; a box that is missing is skipped, Natureza is
    // emptied and Patente gets the number.
    if (auto* box = history->findChild<QLineEdit*>(QStringLiteral("Natureza")))
        box->setText(QString());
    if (auto* box = history->findChild<QLineEdit*>(QStringLiteral("Patente")))
        box->setText(number);
    // The history window is shown modally over this window.
    history->showModal();
}

} // namespace orv
