/*
 * Shows the collisions by keyword group, one group at a time. GrupoColid lists the groups by name,
 * with each group's number bound behind the name. DadosProcColid holds the ColidenciasGrupos rows
 * of the chosen group for the grid. onLoad binds both, selects the first group and fills the
 * totals; after that, the combo and the step buttons go through selection(), which requeries the
 * grid by group number. A double click on the colliding process cell shows the row's own Texto
 * column.
 */
#include "gazette/frmPesqColidGrupo.h"

#include "gazette/BrowserParts.h"
#include "gazette/GazetteLists.h"
#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"

#include <QLabel>


namespace orv {

namespace {

// These are indexes of grid columns as laid out in the constructor: 2 is Processo Colidente and 5
// is Texto.
constexpr int GroupProcessoColidenteColumn = 2;
constexpr int TextoColumn = 5;

} // namespace

frmPesqColidGrupo::frmPesqColidGrupo(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmPesqColidGrupo"), parent), GrupoColid(QStringLiteral("GrupoColid")),
      DadosProcColid(QStringLiteral("DadosProcColid")), G(globals)
{
    gazette::BrowserLayout b = gazette::buildBrowser(
        this, QStringLiteral("Pesquisa de Colidências por Grupos/Palavras"), globals.OfficeName, NumRevista);
    Label1 = b.heading;
    Label12 = b.office;
    Grupo = new ui::DataCombo(QStringLiteral("Grupo"), b.panel);
    // The combo shows NomeGrupo but binds NumGrupo, so boundText is the group number that the
    // queries and steps use.
    Grupo->setRowSource(&GrupoColid);
    Grupo->setListField(QStringLiteral("NomeGrupo"));
    Grupo->setBoundColumn(QStringLiteral("NumGrupo"));
    gazette::addSelector(b, QStringLiteral("Grupo"), Grupo, QStringLiteral("PrevProc"), QStringLiteral("NextProc"));
    PrevProc = b.steps.previous;
    NextProc = b.steps.next;

    GridDadosProcColid = gazette::readOnlyGrid(QStringLiteral("GridDadosProcColid"), b.panel, &DadosProcColid,
                                               {{QStringLiteral("Ordem"), QStringLiteral("OrdemProc")},
                                                {QStringLiteral("Palavra Chave"), QStringLiteral("PalavraChave")},
                                                {QStringLiteral("Processo Colidente"), QStringLiteral("Pat_Ped")},
                                                {QStringLiteral("Despacho"), QStringLiteral("Despacho")},
                                                {QStringLiteral("Título"), QStringLiteral("TituloColid")},
                                                {QStringLiteral("Texto"), QStringLiteral("Texto")}});
    gazette::addGrid(b, gazette::collidingItemsLabel(), GridDadosProcColid);
    TotColidGrupo = gazette::addTotal(b, QStringLiteral("TotColidGrupo"), QStringLiteral("Total de Colidências do Grupo :"));
    TotColid = gazette::addTotal(b, QStringLiteral("TotColid"), QStringLiteral("Total de Colidências encontradas :"));
    gazette::finishBrowser(b, this);

    // Neither maximize nor minimize box.
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    gazette::wireSelector(Grupo, GridDadosProcColid, [this] { selection(); });
    connect(PrevProc, &ui::RepeatButton::step, this, [this] { step(false); });
    connect(NextProc, &ui::RepeatButton::step, this, [this] { step(true); });
    connect(GridDadosProcColid, &ui::DataGrid::dblClick, this, [this] { showItemText(); });
}

void frmPesqColidGrupo::onLoad()
{
    db::Database& db = *G.BackEndDatabase;
    Label12->setText(ui::officeNameText(G.OfficeName));
    GrupoColid.setDatabase(&db);
    GrupoColid.setRecordSource(gazette::collisionGroupList());
    DadosProcColid.setDatabase(&db);
    try {
        // The group list is refreshed before setBoundText, so the number can match a listed row.
        GrupoColid.refresh();
        // With no groups, the grid stays empty and TotColidGrupo keeps its text.
        if (const std::optional<gazette::CollisionGroup> first = gazette::firstCollisionGroup(db)) {
            Grupo->setBoundText(QString::number(first->NumGrupo));
            selection();
        }
        NumRevista->setText(
            db.scalar(QStringLiteral("SELECT NumRevista FROM ColidenciasGrupos ORDER BY rowid LIMIT 1")).toString());
        // TotColid counts the rows of every group, while TotColidGrupo, set in selection, counts
        // only the chosen group's rows.
        TotColid->setText(QString::number(gazette::rowCount(db, QStringLiteral("ColidenciasGrupos"))));
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

void frmPesqColidGrupo::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    gazette::showGazetteMenu();
}

void frmPesqColidGrupo::selection()
{
    // A typed name that is no group has no number: nothing to show.
    if (Grupo->text().isEmpty() || Grupo->matchedRow() < 0 || Grupo->boundText().isEmpty())
        return;
    // The bound text is converted to a number for the NumGrupo parameter, and rowid order keeps
    // the stored order.
    DadosProcColid.setRecordSource(QStringLiteral("SELECT * FROM ColidenciasGrupos WHERE NumGrupo = ? ORDER BY rowid"),
                                   {Grupo->boundText().toLongLong()});
    try {
        DadosProcColid.refresh();
        // recordCount after the refresh gives the grid's row count; for example, a group with 7
        // rows shows "7".
        TotColidGrupo->setText(QString::number(DadosProcColid.recordCount()));
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

void frmPesqColidGrupo::step(bool forward)
{
    // A step needs a matched group to start from, so a typed name that matches no group does
    // nothing.
    if (Grupo->matchedRow() < 0 || Grupo->boundText().isEmpty())
        return;
    std::optional<gazette::CollisionGroup> next;
    try {
        // The number is narrowed to 32 bits for stepCollisionGroup. At the first or last group
        // nothing comes back and the choice stays.
        next = gazette::stepCollisionGroup(*G.BackEndDatabase, qint32(Grupo->boundText().toLongLong()),
                                           forward ? db::Step::Next : db::Step::Previous);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
        return;
    }
    if (!next)
        return;
    Grupo->setBoundText(QString::number(next->NumGrupo));
    selection();
}

void frmPesqColidGrupo::showItemText()
{
    // Only a double click on the colliding process cell of a real row counts. The text comes from
    // the row itself, so no query runs and no error path is needed.
    if (GridDadosProcColid->col() != GroupProcessoColidenteColumn || GridDadosProcColid->row() < 0)
        return;
    ui::msgBox(GridDadosProcColid->columnText(TextoColumn), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("Texto da Revista"));
}

} // namespace orv
