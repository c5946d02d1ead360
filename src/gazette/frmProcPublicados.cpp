/*
 * Browses the items of the issue read, one at a time, by order number. onLoad counts the Revista
 * rows and shows the first item. The step buttons move from the order number shown, and the GoProc
 * box jumps to a typed order number. Every path ends in MostraProcesso, which fills the boxes from
 * one row. The print button previews the copy report for the shown item's order number.
 */
#include "gazette/frmProcPublicados.h"

#include "gazette/BrowserParts.h"
#include "gazette/GazetteLists.h"
#include "platform/db/Database.h"
#include "platform/report/ReportLaunch.h"
#include "platform/text/FieldText.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {

// Returns true for an empty text as well, so callers test for emptiness first; only ASCII 0 to 9
// count, and other Unicode digits are rejected.
bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

frmProcPublicados::frmProcPublicados(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmProcPublicados"), parent), G(globals)
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, QStringLiteral("ORVANTIS -Sistema de Controle de Patentes"),
                            QStringLiteral("Todos os Processos Publicados na RPI"), QStringLiteral("Label12"),
                            globals.OfficeName);
    Label1 = frame.heading;
    Label12 = frame.office;
    QWidget* panel = frame.panel;
    // Every display box is read-only; only GoProc takes typing.
    const auto box = [panel](const char* name) { return gazette::readOnlyBox(QString::fromUtf8(name), panel); };

    auto* layout = new QVBoxLayout(panel);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    const gazette::IssueBoxes issue = gazette::addIssueRow(form, panel, QStringLiteral("Revista de Patentes "));
    NumRevista = issue.number;
    DataRevista = issue.date;
    auto* process = new QHBoxLayout;
    Patente = box("Patente");
    process->addWidget(Patente, 1);
    const gazette::StepButtons steps =
        gazette::addStepButtons(process, panel, QStringLiteral("PrevProc"), QStringLiteral("NextProc"), 200);
    PrevProc = steps.previous;
    NextProc = steps.next;
    form->addRow(QStringLiteral("Patente/Desenho Industrial :"), process);
    OrdemProc = box("OrdemProc");
    form->addRow(QStringLiteral("Ordem de Publicação :"), OrdemProc);
    const gazette::ItemBoxes item = gazette::addItemBoxes(form, panel, true);
    Despacho = item.Despacho;
    Titular = item.Titular;
    Procurador = item.Procurador;
    Depósito = item.Depósito;
    Publicação = item.Publicação;
    Concessão = item.Concessão;
    texto = item.texto;
    TotPub = box("TotPub");
    form->addRow(QStringLiteral("Total de Patentes/Desenhos Publicados :"), TotPub);
    GoProc = new ui::TextBox(QStringLiteral("GoProc"), panel);
    // Four digits cap the jump at order 9999, which also keeps toInt in goTo from overflowing.
    GoProc->setMaxLength(4);
    form->addRow(QStringLiteral("Vá direto para o Processo de Ordem número :"), GoProc);

    auto* buttons = new QHBoxLayout;
    ImprimeProc = new ui::PictureButton(QStringLiteral("ImprimeProc"), {}, QStringLiteral("Visualizar Impressão"), panel);
    ImprimeProc->setPicture(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    buttons->addWidget(ImprimeProc);
    buttons->addStretch();
    gazette::addExitButton(buttons, this, panel);
    layout->addLayout(buttons);

    connect(PrevProc, &ui::RepeatButton::step, this, [this] { step(false); });
    connect(NextProc, &ui::RepeatButton::step, this, [this] { step(true); });
    connect(ImprimeProc, &QAbstractButton::clicked, this, [this] { ImprimeProc_Click(); });
    // Escape empties the box and Enter checks the entry and jumps; both keys are set to 0 through
    // the reference before acting.
    connect(GoProc, &ui::TextBox::keyPress, this, [this](int& key) {
        if (key == ui::key::Escape) {
            key = 0;
            GoProc->clear();
        } else if (key == ui::key::Enter) {
            key = 0;
            // An invalid entry is refused and cleared here, whereas goTo called on leaving the box
            // refuses it but leaves it in place for editing.
            if (!GoProc->text().isEmpty() && !allDigits(GoProc->text())) {
                ui::msgBox(QStringLiteral(" Número inválido !"), ui::Buttons::Ok, ui::Icon::Critical);
                GoProc->clear();
                return;
            }
            goTo();
        }
    });
    // Leaving the box runs the same jump, and cancel is set whenever goTo rejects the number.
    connect(GoProc, &ui::TextBox::validate, this, [this](bool& cancel) { cancel = !goTo(); });
}

void frmProcPublicados::onLoad()
{
    db::Database& db = *G.BackEndDatabase;
    Label12->setText(ui::officeNameText(G.OfficeName));
    try {
        // TotPub holds the Revista row count; it bounds the jump in goTo, and a value of 0 stops
        // stepping.
        const int total = gazette::rowCount(db, QStringLiteral("Revista"));
        TotPub->setText(QString::number(total));
        // When the issue is empty, the item boxes stay blank.
        if (const std::optional<db::RowImage> first = gazette::firstItem(db, gazette::issueItems()))
            MostraProcesso(*first);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

void frmProcPublicados::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    gazette::showGazetteMenu();
}

void frmProcPublicados::MostraProcesso(const db::RowImage& row)
{
    // An item without the issue's date is not shown: the boxes keep theirs.
    if (db::isNull(row.value(QStringLiteral("DataRevista"))))
        return;
    NumRevista->setText(gazette::fieldText(row, QStringLiteral("NumRevista")));
    DataRevista->setText(FormatDateText(row.value(QStringLiteral("DataRevista"))));
    Patente->setText(gazette::fieldText(row, QStringLiteral("pat_ped")));
    OrdemProc->setText(gazette::fieldText(row, QStringLiteral("OrdemProc")));
    // The remaining boxes are filled from the row by the shared showItem, in the order they are
    // listed.
    gazette::showItem({Despacho, Titular, Procurador, Depósito, Publicação, Concessão, texto}, row);
}

void frmProcPublicados::step(bool forward)
{
    // Stepping needs items and a shown order number to step from.
    if (TotPub->text().toInt() == 0 || OrdemProc->text().isEmpty())
        return;
    try {
        // stepItem moves from the order number shown; at either end nothing comes back and the
        // shown item stays.
        if (const std::optional<db::RowImage> row =
                gazette::stepItem(*G.BackEndDatabase, gazette::issueItems(), OrdemProc->text().toInt(),
                                  forward ? db::Step::Next : db::Step::Previous))
            MostraProcesso(*row);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
}

bool frmProcPublicados::goTo()
{
    const QString typed = GoProc->text();
    // An empty box is accepted without moving, so leaving it empty never blocks.
    if (typed.isEmpty())
        return true;
    if (!allDigits(typed)) {
        ui::msgBox(QStringLiteral(" Número inválido !"), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // The box holds at most four digits, so this stays small; for example, "0042" gives 42.
    const int number = typed.toInt();
    // For example, with TotPub at 120, 121 is refused and the box cleared and refocused, while 120
    // is accepted.
    if (number > TotPub->text().toInt()) {
        ui::msgBox(QStringLiteral("Valor tem que ser menor do que Total de Processos Publicados !"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Processos Publicados"));
        GoProc->clear();
        GoProc->takeFocus();
        return false;
    }
    try {
        // Number 0 names no item: the item shown stays.
        if (const std::optional<db::RowImage> row = gazette::itemNumbered(*G.BackEndDatabase, gazette::issueItems(), number))
            MostraProcesso(*row);
    } catch (const db::DbError& e) {
        gazette::showFailure(e.message());
    }
    return true;
}

void frmProcPublicados::ImprimeProc_Click()
{
    // With no item shown, there is nothing to print.
    if (Patente->text().isEmpty())
        return;
    // The report receives only the QryCopiaProc rows for the shown order number, bound as a
    // parameter.
    report::showDataReport({QStringLiteral("rptCopiaProc"), {}, {}, false}, *G.BackEndDatabase,
                           QStringLiteral("SELECT * FROM QryCopiaProc WHERE OrdemProc = ?"),
                           {OrdemProc->text().toInt()});
}

} // namespace orv
