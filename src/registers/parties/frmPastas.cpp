/*
 * Edits folders in one grid, lists the processes of the selected folder in a second grid, and
 * lists every process in two lists split by the patent flag. The hidden Selec_Pasta box holds the
 * selected folder's code and drives the folder query. It is set when the cursor reaches another
 * folder row, and again after a row is written. A rename is tracked across grid events.
 * BeforeColUpdate records the stored code together with the row's bookmark. WritingRow moves the
 * processes when that bookmark still matches. A row change or AfterUpdate clears the record.
 * Double-clicking a list entry toggles that process in or out of the selected folder.
 */
#include "registers/parties/frmPastas.h"

#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace orv {

namespace {

// The processes of one folder; a null folder lists none.
const QString FolderQuery =
    QStringLiteral("SELECT CodPasta, Num_Patente_Desenho, Expr1 FROM QryPastas WHERE Pasta = ? "
                   "ORDER BY Num_Patente_Desenho");

// Only reports the error. Each caller decides whether to cancel the grid action.
void showDbError(const db::DbError& e)
{
    ui::msgBox(QStringLiteral("Não foi possível gravar as alterações:\n") + e.message(), ui::Buttons::Ok,
               ui::Icon::Critical, FoldersTitle);
}

} // namespace

frmPastas::frmPastas(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmPastas"), parent), m_globals(globals)
{
    QVBoxLayout* layout = frameGridWindow(this, QStringLiteral("Cadastro de Pastas"), globals);
    GridPastas = new ui::DataGrid(QStringLiteral("GridPastas"));
    GridPastas->setColumns({
        // A code holds up to 20 characters, all of them in sight.
        {QStringLiteral("Código da Pasta"), QStringLiteral("CodPasta"), false, ui::GridColumn::Kind::Text, 0, {},
         QStringLiteral("PASTA 2025-000000001")},
        {QStringLiteral("Descrição"), QStringLiteral("DescPasta")},
    });
    GridPastas->setMinimumSize(ui::twips(6000), ui::twips(3000));
    // A folder that holds processes is refused before the question is asked.
    GridPastas->setConfirmDelete(false);
    GridProcessos = new ui::DataGrid(QStringLiteral("GridProcessos"));
    GridProcessos->setColumns({
        {QStringLiteral("CodPasta"), QStringLiteral("CodPasta")},
        {QStringLiteral("    Processo"), QStringLiteral("Num_Patente_Desenho")},
        {QStringLiteral("Tipo"), QStringLiteral("Expr1")},
    });
    GridProcessos->setMinimumSize(ui::twips(6000), ui::twips(2500));
    ListaPats = new QListWidget;
    ListaPats->setObjectName(QStringLiteral("ListaPats"));
    ListaDes = new QListWidget;
    ListaDes->setObjectName(QStringLiteral("ListaDes"));
    // Hidden, but still placed in the layout. Its text is the code every folder query binds.
    Selec_Pasta = new ui::TextBox(QStringLiteral("Selec_Pasta"));
    Selec_Pasta->setVisible(false);
    Sair = exitButton(nullptr);

    auto* body = new QGridLayout;
    body->addWidget(GridPastas, 0, 0);
    body->addWidget(new QLabel(QStringLiteral("Processos existentes na Pasta :")), 1, 0);
    body->addWidget(GridProcessos, 2, 0);
    auto* listsColumn = new QVBoxLayout;
    listsColumn->addWidget(new QLabel(QStringLiteral("Patentes")));
    listsColumn->addWidget(ListaPats);
    listsColumn->addWidget(new QLabel(QStringLiteral("Desenhos Industriais")));
    listsColumn->addWidget(ListaDes);
    auto* label3 = new QLabel(QStringLiteral("Clicar 2 vezes para Incluir/Excluir Processo da Pasta"));
    label3->setObjectName(QStringLiteral("Label3"));
    listsColumn->addWidget(label3);
    // The lists column spans rows 0 to 2 of the second column, beside both grids.
    body->addLayout(listsColumn, 0, 1, 3, 1);
    layout->addLayout(body);
    layout->addWidget(Selec_Pasta);
    layout->addWidget(Sair, 0, Qt::AlignRight);

    connect(GridPastas, &ui::DataGrid::rowColChange, this,
            [this](const QVariant& lastBookmark, int) { GridPastas_RowColChange(lastBookmark); });
    connect(GridPastas, &ui::DataGrid::beforeColUpdate, this,
            [this](int col, const QVariant&, bool& cancel) { GridPastas_BeforeColUpdate(col, cancel); });
    connect(GridPastas, &ui::DataGrid::beforeUpdate, this, [this](bool& cancel) { GridPastas_BeforeUpdate(cancel); });
    connect(GridPastas, &ui::DataGrid::writingRow, this, [this](bool& cancel) { GridPastas_WritingRow(cancel); });
    connect(GridPastas, &ui::DataGrid::beforeDelete, this, [this](bool& cancel) { GridPastas_BeforeDelete(cancel); });
    connect(GridPastas, &ui::DataGrid::afterUpdate, this, [this] { GridPastas_AfterUpdate(); });
    connect(GridProcessos, &ui::DataGrid::click, this, [this] { GridProcessos->takeFocus(); });
    connect(GridProcessos, &ui::DataGrid::beforeDelete, this,
            [this](bool& cancel) { GridProcessos_BeforeDelete(cancel); });
    connect(ListaPats, &QListWidget::itemDoubleClicked, this, [this] { listDoubleClicked(ListaPats); });
    connect(ListaDes, &QListWidget::itemDoubleClicked, this, [this] { listDoubleClicked(ListaDes); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmPastas::onLoad()
{
    allowGridEdits(GridPastas, m_globals);
    // Processes are never added or changed here; deleting one takes it out
    // of the folder.
    allowGridEdits(GridProcessos, m_globals, false, false, true);
    Pastas.setDatabase(m_globals.BackEndDatabase.get());
    Processos.setDatabase(m_globals.BackEndDatabase.get());
    Pastas.setRecordSource(QStringLiteral("Pastas"));
    GridPastas->setDataSource(&Pastas);
    GridProcessos->setDataSource(&Processos);
    // A reloaded form starts with no folder selected and no pending rename.
    Selec_Pasta->clear();
    forgetPastaAnterior();
    try {
        Pastas.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler as pastas:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
}

void frmPastas::onActivate()
{
    try {
        // Each activation resets the processes grid and rebuilds both lists. Processes added in
        // other registers while this form was away then appear.
        Processos.setRecordSource(FolderQuery, {QVariant()});
        Processos.refresh();
        CarregaListasProcessos();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler os processos:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
}

void frmPastas::CarregaListasProcessos()
{
    ListaPats->clear();
    ListaDes->clear();
    // Rows are read in process-number order. A nonzero ispatente puts the number in the patents
    // list, and anything else puts it in the designs list.
    QSqlQuery rows = m_globals.BackEndDatabase->query(
        QStringLiteral("SELECT num_patente_desenho, ispatente FROM QryProcessos ORDER BY num_patente_desenho"));
    while (rows.next())
        (rows.value(1).toInt() != 0 ? ListaPats : ListaDes)->addItem(rows.value(0).toString());
    // Each non-empty list starts with its first entry current.
    for (QListWidget* list : {ListaPats, ListaDes}) {
        if (list->count() > 0)
            list->setCurrentRow(0);
    }
}

void frmPastas::showFolderProcesses()
{
    const QString folder = Selec_Pasta->text();
    // An empty selection is bound as a null variant, not as text, so the query lists no processes
    // for it.
    Processos.setRecordSource(FolderQuery, {folder.isEmpty() ? QVariant() : QVariant(folder)});
    Processos.refresh();
}

void frmPastas::GridPastas_RowColChange(const QVariant& lastBookmark)
{
    // Only the column changed, so nothing is reloaded and any rename record is kept.
    if (GridPastas->bookmark() == lastBookmark)
        return;
    forgetPastaAnterior(); // the row it belonged to was written or abandoned
    ui::BusyScope busy;
    // On the new-row line (eof) the selection is cleared, and the processes grid then lists
    // nothing.
    Selec_Pasta->setText(Pastas.eof() ? QString() : Pastas.field(QStringLiteral("CodPasta")).toString());
    try {
        showFolderProcesses();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler os processos:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
}

void frmPastas::GridPastas_BeforeColUpdate(int col, bool& cancel)
{
    try {
        // Every column is checked. A database error during the check cancels the edit, just as a
        // refusal does.
        applyVerdict(GridPastas, col, checkFolderCell(*m_globals.BackEndDatabase, col, GridPastas->columnValue(col)),
                     cancel);
    } catch (const db::DbError& e) {
        showDbError(e);
        cancel = true;
    }
    // Only an accepted edit of the code column records the previous code.
    if (cancel || col != 0)
        return;
    // The code the row holds in the table, whatever was typed in between.
    const int row = GridPastas->row();
    // The old code is read from the fetched row, which still holds the stored value. Example:
    // stored "A", typed "B", then "C" records "A" both times. A new row past fetchedCount records
    // an empty code, which WritingRow treats as no rename.
    PastaAnterior = row < Pastas.fetchedCount() ? Pastas.value(row, QStringLiteral("CodPasta")).toString() : QString();
    // The bookmark ties the recorded code to this row, so a write of another row cannot use it.
    m_pastaAnteriorRow = GridPastas->bookmark();
}

void frmPastas::GridPastas_BeforeUpdate(bool& cancel)
{
    // A blank code is refused before the row is written.
    const QString code = GridPastas->columnText(0);
    if (code.isEmpty()) {
        ui::msgBox(QStringLiteral("Código da Pasta não pode ficar em branco !"), ui::Buttons::Ok, ui::Icon::Critical);
        cancel = true;
        return;
    }
}

void frmPastas::GridPastas_WritingRow(bool& cancel)
{
    const QString code = GridPastas->columnText(0);
    // Example: the row's stored code was "A" and it now reads "B", with the same bookmark. renamed
    // is true, and the processes move from "A" to "B". An unchanged code, an empty record or
    // another row skips the move.
    const bool renamed = !PastaAnterior.isEmpty() && PastaAnterior != code && !m_pastaAnteriorRow.isNull()
        && m_pastaAnteriorRow == GridPastas->bookmark();
    if (!renamed)
        return;
    // The processes move with the folder, in the transaction that writes it.
    try {
        moveFolderProcesses(*m_globals.BackEndDatabase, PastaAnterior, code);
    } catch (const db::DbError& e) {
        showDbError(e);
        // The row is not written if its processes could not follow the new code.
        cancel = true;
    }
}

void frmPastas::GridPastas_AfterUpdate()
{
    // The record is cleared after every write, rename or not.
    forgetPastaAnterior();
    // A folder renamed in place: the selection follows the code now stored.
    const QString stored = Pastas.eof() ? QString() : Pastas.field(QStringLiteral("CodPasta")).toString();
    // If the stored code still equals the selection, the processes grid is already right and is
    // not reloaded.
    if (stored == Selec_Pasta->text())
        return;
    Selec_Pasta->setText(stored);
    try {
        showFolderProcesses();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível ler os processos:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
    }
}

void frmPastas::GridPastas_BeforeDelete(bool& cancel)
{
    // The folder as stored: a code typed but not written names no folder.
    const QString code = Pastas.field(QStringLiteral("CodPasta")).toString();
    try {
        // The in-use check comes before the confirmation. A database error during it cancels the
        // delete as if the folder were in use.
        if (folderHasProcesses(*m_globals.BackEndDatabase, code)) {
            ui::msgBox(folderInUseMessage(), ui::Buttons::Ok, ui::Icon::Critical, FoldersTitle);
            cancel = true;
            return;
        }
    } catch (const db::DbError& e) {
        showDbError(e);
        cancel = true;
        return;
    }
    // Answering no to the confirmation keeps the folder.
    if (!GridPastas->confirmDeletion())
        cancel = true;
}

void frmPastas::GridProcessos_BeforeDelete(bool& cancel)
{
    // The process only leaves the folder: its index row and its register
    // row stay. The grid deletes nothing itself.
    cancel = true;
    // Columns 0 to 2 are folder code, process number and type. A type other than "PATENTE" is
    // treated as an industrial design.
    const QString folder = GridProcessos->columnText(0);
    const QString key = GridProcessos->columnText(1);
    const bool isPatent = GridProcessos->columnText(2) == QStringLiteral("PATENTE");
    try {
        // A false result is reported with the row-changed message. Either way the folder's
        // processes are re-queried to show their current state.
        if (!takeProcessOutOfFolder(*m_globals.BackEndDatabase, key, isPatent, folder))
            ui::msgBox(db::rowChangedMessage(), ui::Buttons::Ok, ui::Icon::Exclamation, FoldersTitle);
        showFolderProcesses();
    } catch (const db::DbError& e) {
        showDbError(e);
    }
}

void frmPastas::AlternaPastaProcesso(const QString& key)
{
    try {
        // The process moves in or out of the folder in the hidden selection, and the folder's grid
        // is re-queried afterwards.
        toggleProcessFolder(*m_globals.BackEndDatabase, key, Selec_Pasta->text());
        showFolderProcesses();
    } catch (const db::DbError& e) {
        showDbError(e);
    }
}

void frmPastas::listDoubleClicked(QListWidget* list)
{
    // A folder row being edited is written first (the folder may get its
    // new code); while it cannot be, no process changes folder.
    if (GridPastas->rowChanged() && !GridPastas->commitRow())
        return;
    // Checked again after the commit. The toggle goes ahead only with no pending folder edit, a
    // selected folder and a current list item.
    if (GridPastas->rowChanged() || Selec_Pasta->text().isEmpty() || !list->currentItem())
        return;
    // Without edit rights the double click does nothing.
    if (!m_globals.CheckEditRight(FoldersTitle))
        return;
    // The list item's text is the process number that serves as the key.
    AlternaPastaProcesso(list->currentItem()->text());
}

void frmPastas::forgetPastaAnterior()
{
    PastaAnterior.clear();
    m_pastaAnteriorRow = QVariant();
}

} // namespace orv
