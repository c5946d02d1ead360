/*
 * Lets the user pick one applicant, attorney or holder named in the issue read, lists that party's
 * items in a grid and shows the published text of the current item below it. The spec chooses the
 * party, the window names and the report. The data control Names feeds the combo with that party's
 * names, and PatRevista feeds the grid. onLoad points both controls at the back end and first
 * fills the grid with every item; onActivate then selects the first name. selection rebuilds
 * PatRevista's query for the name in the combo, step moves from name to name, and VisImp prints
 * the same query as a report.
 */
#include "gazette/PartySearchWindow.h"

#include "gazette/BrowserParts.h"
#include "platform/db/Database.h"
#include "platform/report/ReportLaunch.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MultiLineTextBox.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

// Names takes its control name from the spec and PatRevista a fixed one. The spec is copied into
// m_spec because the later queries and the report title read it.
PartySearchWindow::PartySearchWindow(Globals& globals, const PartySearchSpec& spec, QWidget* parent)
    : ui::Form(spec.formName, parent), Names(spec.nameSource), PatRevista(QStringLiteral("PatRevista")), G(globals),
      m_spec(spec)
{
    gazette::BrowserLayout b = gazette::buildBrowser(this, spec.heading, globals.OfficeName, NumRevista);
    Label1 = b.heading;
    Label12 = b.office;
    // The list field and the bound column are the same party column, so the combo's text is the
    // party name itself, which selection and step pass on.
    const QString column = gazette::partyColumn(spec.party);
    Selec = new ui::DataCombo(spec.selector, b.panel);
    Selec->setRowSource(&Names);
    Selec->setListField(column);
    Selec->setBoundColumn(column);
    gazette::addSelector(b, spec.nameLabel, Selec, spec.previous, spec.next, spec.previousHint, spec.nextHint);
    Prev = b.steps.previous;
    Next = b.steps.next;

    // The first name's rows may leave a party column empty (most items have
    // no holder yet): the party columns are as wide as a usual name from the
    // start, not as their first rows.
    const auto partyColumn = [](const QString& field) {
        return ui::GridColumn{field, field, false, ui::GridColumn::Kind::Text, 0, {},
                              QStringLiteral("INDÚSTRIA BRASILEIRA DE MÁQUINAS LTDA")};
    };
    // The item text is no grid column: showCurrentText reads it from PatRevista by the grid's
    // current row.
    GridPatRevista = gazette::readOnlyGrid(QStringLiteral("GridPatRevista"), b.panel, &PatRevista,
                                           {{QStringLiteral("Ordem"), QStringLiteral("OrdemProc")},
                                            {QStringLiteral("Processo"), QStringLiteral("Pat_Ped")},
                                            {QStringLiteral("Patente"), QStringLiteral("Patente")},
                                            {QStringLiteral("Pedido"), QStringLiteral("Pedido")},
                                            {QStringLiteral("Despacho"), QStringLiteral("Despacho")},
                                            partyColumn(QStringLiteral("Titular")),
                                            partyColumn(QStringLiteral("Depositante")),
                                            partyColumn(QStringLiteral("Procurador")),
                                            {QStringLiteral("NumRevista"), QStringLiteral("NumRevista")}});
    gazette::addGrid(b, QStringLiteral("Despachos Publicados :"), GridPatRevista);
    TextoRevista = new ui::MultiLineTextBox(QStringLiteral("TextoRevista"), b.panel);
    TextoRevista->setReadOnly(true);
    TextoRevista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b.layout->addWidget(new QLabel(QStringLiteral("Texto publicado na RPI :"), b.panel));
    b.layout->addWidget(TextoRevista);
    VisImp = new ui::PictureButton(QStringLiteral("VisImp"), {}, QStringLiteral("Visualizar Impressão"), b.panel);
    VisImp->setPicture(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* print = new QHBoxLayout;
    print->addWidget(VisImp);
    b.totals->addRow(print);
    gazette::finishBrowser(b, this);

    // A pick in the selector runs selection, which refills the grid.
    gazette::wireSelector(Selec, GridPatRevista, [this] { selection(); });
    connect(Prev, &ui::RepeatButton::step, this, [this] { step(false); });
    connect(Next, &ui::RepeatButton::step, this, [this] { step(true); });
    // The handler gets the bookmark of the row left; a negative row means the grid holds no row.
    connect(GridPatRevista, &ui::DataGrid::rowColChange, this, [this](const QVariant& lastBookmark, int) {
        // A move to another column of the same row does not count.
        if (GridPatRevista->row() < 0 || GridPatRevista->bookmark() == lastBookmark)
            return;
        showCurrentText();
    });
    connect(VisImp, &QAbstractButton::clicked, this, [this] { VisImp_Click(); });
}

void PartySearchWindow::onLoad()
{
    db::Database& db = *G.BackEndDatabase;
    Names.setDatabase(&db);
    // The name list comes from partyNameList, the same list that onActivate and step walk, so the
    // combo and the arrows agree on the order.
    Names.setRecordSource(gazette::partyNameList(m_spec.party).source);
    PatRevista.setDatabase(&db);
    // Until a name is selected the grid holds every item of the issue.
    PatRevista.setRecordSource(QStringLiteral("SELECT * FROM QryRevista ORDER BY OrdemProc"));
    Label12->setText(ui::officeNameText(G.OfficeName));
    try {
        Names.refresh();
        PatRevista.refresh();
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

// Each activation sets the first name of the list again and lists its items. With no name at all,
// the grid keeps every item of the issue.
void PartySearchWindow::onActivate()
{
    db::Database& db = *G.BackEndDatabase;
    try {
        const std::optional<QString> first = gazette::firstName(db, gazette::partyNameList(m_spec.party));
        if (!first)
            return;
        Selec->setText(*first);
        selection();
        // The issue number comes from the first item of QryRevista; an issue with no item leaves
        // the box as it is.
        NumRevista->setText(
            db.scalar(QStringLiteral("SELECT NumRevista FROM QryRevista ORDER BY OrdemProc LIMIT 1")).toString());
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

void PartySearchWindow::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    gazette::showGazetteMenu();
}

void PartySearchWindow::selection()
{
    const QString name = Selec->text();
    // An empty combo keeps the rows already shown.
    if (name.isEmpty())
        return;
    QVariantList params;
    // partyItems returns the SQL and fills params, so the name reaches the query as a bound value
    // and is not part of the text.
    const QString sql = gazette::partyItems(m_spec.party, name, params);
    PatRevista.setRecordSource(sql, params);
    try {
        PatRevista.refresh();
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
    // New rows make their first the current one: its text shows, where the
    // grid, refreshed quietly, announces no move.
    showCurrentText();
}

void PartySearchWindow::showCurrentText()
{
    const int row = GridPatRevista->row();
    // With no current row the text box is cleared.
    TextoRevista->setText(row >= 0 ? PatRevista.value(row, QStringLiteral("texto")).toString() : QString());
}

void PartySearchWindow::step(bool forward)
{
    std::optional<QString> next;
    try {
        // On a DbError next stays empty, so the name and its rows stay; the grid takes the focus
        // either way.
        next = gazette::stepName(*G.BackEndDatabase, gazette::partyNameList(m_spec.party), Selec->text(),
                                 forward ? db::Step::Next : db::Step::Previous);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
    if (next) {
        Selec->setText(*next);
        selection();
    }
    GridPatRevista->takeFocus();
}

void PartySearchWindow::VisImp_Click()
{
    // The report is built from the combo's text, not from what PatRevista now holds, and is not
    // started with no name.
    const QString name = Selec->text();
    if (name.isEmpty())
        return;
    QVariantList params;
    const QString sql = gazette::partyItems(m_spec.party, name, params);
    // For example "Despachos do Depositante '" + "ACME" + "' publicados na Revista " + "P2861"
    // gives "Despachos do Depositante 'ACME' publicados na Revista P2861".
    const QString title = m_spec.titleStart + name + QStringLiteral("' publicados na Revista ") + NumRevista->text();
    report::showDataReport({m_spec.report, title, {}, false}, *G.BackEndDatabase, sql, params);
}

} // namespace orv
