/*
 * Edits the keyword groups used for collision searches in one grid, and the keywords of the group
 * under the cursor in a second grid. Each time the cursor lands on another group row,
 * showGroupKeywords re-queries the keyword source, bound to that group's NumGrupo. A new keyword
 * row gets the current group's number. Its text must pass checkKeyword before the grid takes it.
 * Deleting a group first removes its keywords through deleteGroupKeywords, and the deletion is
 * cancelled if that step fails.
 */
#include "registers/parties/frmGrupos.h"

#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {

// Indices follow the order of the columns given to GridPalavras: the keyword text first, then the
// group number.
enum KeywordColumn { KeywordText = 0, KeywordGroup = 1 };

// Read failures are reported and not rethrown, so the form stays open with whatever the grids
// already show.
void showReadError(const db::DbError& e)
{
    ui::msgBox(QStringLiteral("Não foi possível ler os grupos:\n") + e.message(), ui::Buttons::Ok,
               ui::Icon::Critical);
}

} // namespace

frmGrupos::frmGrupos(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmGrupos"), parent), m_globals(globals)
{
    QVBoxLayout* layout = frameGridWindow(this, QStringLiteral("Grupos e Palavras Chave para Colidências"), globals);
    GridGrupos = new ui::DataGrid(QStringLiteral("GridGrupos"));
    GridGrupos->setColumns({{QStringLiteral("Nome do Grupo"), QStringLiteral("NomeGrupo")}});
    GridGrupos->setMinimumSize(ui::twips(4500), ui::twips(4000));
    GridPalavras = new ui::DataGrid(QStringLiteral("GridPalavras"));
    GridPalavras->setColumns({
        {QStringLiteral("Palavra Chave"), QStringLiteral("PalavraChave")},
        {QStringLiteral("NumGrupo"), QStringLiteral("NumGrupo"), true},
    });
    GridPalavras->setMinimumSize(ui::twips(4500), ui::twips(4000));
    Sair = exitButton(nullptr);

    auto* grids = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Grupos")));
    left->addWidget(GridGrupos);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Palavras Chaves")));
    right->addWidget(GridPalavras);
    grids->addLayout(left);
    grids->addLayout(right);
    layout->addLayout(grids);
    layout->addWidget(Sair, 0, Qt::AlignRight);

    // Comparing against the previous bookmark means the keywords are re-queried only when the row
    // changes, not when the user only moves to another column.
    connect(GridGrupos, &ui::DataGrid::rowColChange, this, [this](const QVariant& lastBookmark, int) {
        if (GridGrupos->bookmark() != lastBookmark)
            showGroupKeywords();
    });
    connect(GridGrupos, &ui::DataGrid::deletingRow, this, [this](bool& cancel) { GridGrupos_DeletingRow(cancel); });
    // The new keyword row is given the NumGrupo of the current group row, so it is stored under
    // the group shown on the left.
    connect(GridPalavras, &ui::DataGrid::onAddNew, this, [this] {
        GridPalavras->setColumnValue(KeywordGroup, GruposData.field(QStringLiteral("NumGrupo")));
    });
    // Only the keyword text column is checked. The verdict from checkKeyword is handed to
    // applyVerdict, which may set cancel and refuse the edit.
    connect(GridPalavras, &ui::DataGrid::beforeColUpdate, this, [this](int col, const QVariant&, bool& cancel) {
        if (col == KeywordText)
            applyVerdict(GridPalavras, col, checkKeyword(GridPalavras->columnText(col)), cancel);
    });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
}

void frmGrupos::onLoad()
{
    allowGridEdits(GridGrupos, m_globals);
    // Both data controls get the back-end database before any record source is set or refreshed.
    GruposData.setDatabase(m_globals.BackEndDatabase.get());
    PalavrasData.setDatabase(m_globals.BackEndDatabase.get());
    GruposData.setRecordSource(QStringLiteral("Grupos"));
    GridGrupos->setDataSource(&GruposData);
    GridPalavras->setDataSource(&PalavrasData);
    // If the groups cannot be read, the exception skips showGroupKeywords, so the keyword grid is
    // not re-queried.
    try {
        GruposData.refresh();
        // The keywords shown from the start are those of the group under
        // the cursor.
        showGroupKeywords();
    } catch (const db::DbError& e) {
        showReadError(e);
    }
}

void frmGrupos::onUnload(bool& cancel)
{
    // cancel is never set, so closing is never refused. Each close brings the registers menu back.
    Q_UNUSED(cancel)
    showFormAgain(QStringLiteral("frmMenuCadastros"));
}

void frmGrupos::showGroupKeywords()
{
    // On the new-row line no group is current: no keywords, and none can be
    // added, since it would belong to no group.
    const QVariant group = GruposData.eof() ? QVariant() : QVariant(GruposData.field(QStringLiteral("NumGrupo")).toLongLong());
    // The busy indicator lasts for the query and the edit-right change, until the method returns.
    ui::BusyScope busy;
    try {
        PalavrasData.setRecordSource(
            QStringLiteral("SELECT * FROM PalavrasChave WHERE NumGrupo = ? ORDER BY PalavraChave"), {group});
        PalavrasData.refresh();
    } catch (const db::DbError& e) {
        showReadError(e);
    }
    // Editing the keywords is allowed only while a real group is current (group not null).
    allowGridEdits(GridPalavras, m_globals, !group.isNull(), true, true);
}

void frmGrupos::GridGrupos_DeletingRow(bool& cancel)
{
    // A row outside the fetched rows, such as -1 or the new-row line, has no stored group. The
    // method returns with cancel untouched, and no keyword is deleted.
    const int row = GridGrupos->row();
    if (row < 0 || row >= GruposData.fetchedCount())
        return;
    // The keywords go with their group, in the transaction that deletes it.
    try {
        // The group number comes from the fetched row, not the grid's edited text, so it is the
        // number stored in the table.
        deleteGroupKeywords(*m_globals.BackEndDatabase, GruposData.value(row, QStringLiteral("NumGrupo")).toLongLong());
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Não foi possível excluir o grupo:\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical);
        // Cancelling keeps the group row whenever its keywords could not be removed.
        cancel = true;
    }
}

} // namespace orv
