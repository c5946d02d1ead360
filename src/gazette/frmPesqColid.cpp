/*
 * Shows the collisions by classification, one original process at a time. Two data controls feed
 * the window: ProcsOrigColid lists the processes for the combo, and DadosProcColid holds the
 * Colidencias rows of the selected process for the grid. onLoad binds both to the back-end
 * database, fills the totals and selects the first process. Every later change of process, by the
 * combo or the step buttons, goes through selection(), which requeries the grid and decides
 * whether VerOrig may open the process register. A double click on the colliding process cell
 * shows that item's gazette text.
 */
#include "gazette/frmPesqColid.h"

#include "gazette/BrowserParts.h"
#include "gazette/GazetteLists.h"
#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "startup/Globals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orv {

namespace {

// These are indexes of grid columns as laid out in the constructor: 3 is Ordem (OrdemProc) and 4
// is Processo Colidente (Pat_Ped).
constexpr int OrdemColumn = 3;
constexpr int ProcessoColidenteColumn = 4;

// The leading number of a cell, 0 when it has none.
int leadingNumber(const QString& text)
{
    // Counts the digits at the start of the trimmed text and converts only those: " 12a" gives 12,
    // while "a12" or "" gives 0, because toInt of an empty string is 0.
    int digits = 0;
    const QString trimmed = text.trimmed();
    while (digits < trimmed.size() && trimmed.at(digits).isDigit())
        ++digits;
    return trimmed.left(digits).toInt();
}

} // namespace

frmPesqColid::frmPesqColid(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmPesqColid"), parent), ProcsOrigColid(QStringLiteral("ProcsOrigColid")),
      DadosProcColid(QStringLiteral("DadosProcColid")), G(globals)
{
    gazette::BrowserLayout b = gazette::buildBrowser(this, QStringLiteral("Pesquisa de Colidências por Classificação"),
                                                     globals.OfficeName, NumRevista);
    Label1 = b.heading;
    Label12 = b.office;
    // The combo lists and binds the same field, pat_ped_orig, so its text is the process key that
    // selection uses in its query.
    ProcOrig = new ui::DataCombo(QStringLiteral("ProcOrig"), b.panel);
    ProcOrig->setRowSource(&ProcsOrigColid);
    ProcOrig->setListField(QStringLiteral("pat_ped_orig"));
    ProcOrig->setBoundColumn(QStringLiteral("pat_ped_orig"));
    gazette::addSelector(b, QStringLiteral("Patente/Desenho original :"), ProcOrig, QStringLiteral("PrevProc"),
                         QStringLiteral("NextProc"));
    PrevProc = b.steps.previous;
    NextProc = b.steps.next;
    VerOrig = new QPushButton(QStringLiteral("Ver Dados da Patente/Desenho Original"), b.panel);
    VerOrig->setObjectName(QStringLiteral("VerOrig"));
    VerOrig->setEnabled(false); // until a process whose register is there is selected
    b.selectorRow->addWidget(VerOrig);

    // Columns are caption and field pairs, and their order gives the indexes used in showItemText;
    // NumRevista sits at column 0.
    GridDadosProcColid = gazette::readOnlyGrid(
        QStringLiteral("GridDadosProcColid"), b.panel, &DadosProcColid,
        {{QStringLiteral("NumRevista"), QStringLiteral("NumRevista")},
         {QStringLiteral("Processo Original"), QStringLiteral("Pat_Ped_Orig")},
         {QStringLiteral("Classificação Colidente"), QStringLiteral("ClassOrig")},
         {QStringLiteral("Ordem"), QStringLiteral("OrdemProc")},
         {QStringLiteral("Processo Colidente"), QStringLiteral("Pat_Ped")},
         {QStringLiteral("Patente"), QStringLiteral("Patente")},
         {QStringLiteral("Pedido"), QStringLiteral("Pedido")},
         {QStringLiteral("Despacho"), QStringLiteral("Despacho")},
         {QStringLiteral("Classificação"), QStringLiteral("ClassInternacional")},
         {QStringLiteral("Imprime"), QStringLiteral("Imprime")}});
    gazette::addGrid(b, gazette::collidingItemsLabel(), GridDadosProcColid);
    TotProcsColid = gazette::addTotal(b, QStringLiteral("TotProcsColid"), QStringLiteral("Total de Processos com Colidências :"));
    TotColid = gazette::addTotal(b, QStringLiteral("TotColid"), QStringLiteral("Total de Processos Colidentes :"));
    gazette::finishBrowser(b, this);

    // selection runs when the combo's choice changes, wired together with the grid it feeds.
    gazette::wireSelector(ProcOrig, GridDadosProcColid, [this] { selection(); });
    connect(PrevProc, &ui::RepeatButton::step, this, [this] { step(false); });
    connect(NextProc, &ui::RepeatButton::step, this, [this] { step(true); });
    connect(GridDadosProcColid, &ui::DataGrid::dblClick, this, [this] { showItemText(); });
    connect(VerOrig, &QAbstractButton::clicked, this, [this] { VerOrig_Click(); });
}

void frmPesqColid::onLoad()
{
    db::Database& db = *G.BackEndDatabase;
    Label12->setText(ui::officeNameText(G.OfficeName));
    ProcsOrigColid.setDatabase(&db);
    // The list control is bound and refreshed before the combo gets its first value, so the text
    // set below has rows to match.
    ProcsOrigColid.setRecordSource(gazette::collisionProcessList().source);
    DadosProcColid.setDatabase(&db);
    try {
        ProcsOrigColid.refresh();
        // TotProcsColid counts the processes in the list, while TotColid below counts every
        // collision row.
        TotProcsColid->setText(QString::number(gazette::rowCount(db, gazette::collisionProcessList().source)));
        // When the list is empty, the combo and grid stay blank and VerOrig stays disabled.
        if (const std::optional<QString> first = gazette::firstName(db, gazette::collisionProcessList())) {
            ProcOrig->setText(*first);
            selection();
        }
        // The issue number shown is the one on the first stored collision row.
        NumRevista->setText(db.scalar(QStringLiteral("SELECT NumRevista FROM Colidencias ORDER BY rowid LIMIT 1"))
                                .toString());
        TotColid->setText(QString::number(gazette::rowCount(db, QStringLiteral("Colidencias"))));
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

void frmPesqColid::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    gazette::showGazetteMenu();
}

void frmPesqColid::selection()
{
    const QString key = ProcOrig->text();
    // With an empty combo there is no key to query, so the grid keeps its rows and VerOrig keeps
    // its state.
    if (key.isEmpty())
        return;
    // The key is bound as a parameter, and rowid order keeps the rows in the order they were
    // stored.
    DadosProcColid.setRecordSource(
        QStringLiteral("SELECT * FROM Colidencias WHERE pat_ped_orig = ? ORDER BY rowid"), {key});
    try {
        DadosProcColid.refresh();
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
    // VerOrig is enabled only when the process is known and its register window is registered; the
    // patent flag is not needed here.
    bool isPatent = false;
    VerOrig->setEnabled(!registerOfSelected(isPatent).isEmpty());
}

void frmPesqColid::step(bool forward)
{
    std::optional<QString> next;
    try {
        // stepName moves from the current text to the next or previous name in the same list. At
        // either end it returns no name and the choice stays.
        next = gazette::stepName(*G.BackEndDatabase, gazette::collisionProcessList(), ProcOrig->text(),
                                 forward ? db::Step::Next : db::Step::Previous);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
        return;
    }
    if (!next)
        return;
    ProcOrig->setText(*next);
    selection();
}

void frmPesqColid::showItemText()
{
    // Only a double click on the Processo Colidente cell of a real row shows the text.
    if (GridDadosProcColid->col() != ProcessoColidenteColumn || GridDadosProcColid->row() < 0)
        return;
    // The Ordem cell may hold more than the number, so only its leading digits are used, and "15"
    // gives 15.
    const int ordem = leadingNumber(GridDadosProcColid->columnText(OrdemColumn));
    std::optional<QString> text;
    try {
        // Only the issue the collision came from: after a new reading its
        // order numbers name other items.
        text = gazette::itemText(*G.BackEndDatabase, GridDadosProcColid->columnText(0), ordem);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
        return;
    }
    // When no text is found, nothing is shown.
    if (text)
        ui::msgBox(*text, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Texto da Revista"));
}

QString frmPesqColid::registerOfSelected(bool& isPatent)
{
    std::optional<bool> patent;
    try {
        // A database error here only leaves VerOrig disabled and shows no message, because
        // selection calls this on every change of process.
        patent = gazette::isPatentProcess(*G.BackEndDatabase, ProcOrig->text());
    } catch (const db::DbError&) {
        return {};
    }
    // No value means the process is known neither as a patent nor as a design.
    if (!patent)
        return {};
    isPatent = *patent;
    const QString formName = isPatent ? QStringLiteral("frmPatentes") : QStringLiteral("frmDesenhoInd");
    // For example, a patent process gives "frmPatentes" when that form is registered; otherwise
    // the name is empty and the button does nothing.
    return ui::FormRegistry::instance().isRegistered(formName) ? formName : QString();
}

void frmPesqColid::VerOrig_Click()
{
    bool isPatent = false;
    // The lookup is repeated at click time instead of relying on VerOrig's enabled state.
    const QString formName = registerOfSelected(isPatent);
    if (formName.isEmpty())
        return;
    // Opens the chosen register on the Patente or Desenho key with the selected process number.
    ui::openRegisterOn(this, formName, isPatent ? QStringLiteral("Patente") : QStringLiteral("Desenho"),
                       ProcOrig->text(), QStringLiteral("3"));
}

} // namespace orv
