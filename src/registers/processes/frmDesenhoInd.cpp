/*
 * Runs the industrial design register window on top of ProcessRegisterWindow: it builds four tabs,
 * shows a design read by CarregaDesenho, reads the boxes back into DesignFields, and includes,
 * saves or deletes through the processes functions. m_loaded holds the row as last read; saving,
 * deleting and showsSelected compare against it, and clearing resets it. The fee tab's dates are
 * derived from the filing date in DataProc[1], both when a design is shown and when a new filing
 * date is accepted, and m_feeBase records the date they came from. Each write checks rights and
 * boxes, then the refusal functions, and only then asks the user and writes.
 */
#include "registers/processes/frmDesenhoInd.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "registers/processes/ChildRows.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessDates.h"
#include "registers/processes/ProcessNumbers.h"
#include "registers/processes/RegisterBoxes.h"
#include "registers/processes/frmHistorico.h"
#include "startup/Globals.h"
#include "startup/TypeAheadFind.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace orv {

namespace {

using processes::DesignFields;
using processes::LoadedDesign;

const QString DesenhoIndTitle = QStringLiteral("Orvantis -Sistema de Controle de Patentes");
// Lists one nature's numbers in number order; the placeholder is the nature.
const QString SelectorQuery = QStringLiteral(
    "SELECT Número_Desenho, Nat_Desenho FROM DesenhoIndustrial WHERE Nat_Desenho = ? ORDER BY Número_Desenho");
// The abstract and the notes share what the general tab leaves them.
constexpr int TextHeight = 150;

// How wide `grid` is with every column it shows in sight.
int wholeColumnsWidth(const QTableView* grid)
{
    // Both frame sides, the row header and the scroll bar, plus each visible column. Example:
    // frame 1, header 20, scroll bar 17 and columns of 100 and 80 give 2 + 20 + 17 + 180 = 219.
    int width = 2 * grid->frameWidth() + grid->verticalHeader()->sizeHint().width() +
                grid->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < grid->horizontalHeader()->count(); ++i) {
        if (!grid->isColumnHidden(i))
            width += grid->columnWidth(i);
    }
    return width;
}

using registerboxes::dateText;
using registerboxes::shownDate;

} // namespace

frmDesenhoInd::frmDesenhoInd(Globals& globals)
    : ProcessRegisterWindow(globals, QStringLiteral("frmDesenhoInd"),
                            {QStringLiteral("QryNatDesenho"), QStringLiteral("Número_Desenho"), SelectorQuery,
                             processes::designTypeAheadQuery(), 2})
{
    const ui::FormFrame frame =
        ui::applyDialogLook(this, DesenhoIndTitle, QStringLiteral("Desenho Industrial"), QStringLiteral("Label12"),
                            G.OfficeName);
    // buildBody hands the lambda one page per caption, in caption order, so pages[0] to pages[3]
    // match the four captions.
    DesenhoLabel = buildBody(frame, QStringLiteral("DesenhoLabel"),
                             {QStringLiteral("Dados Gerais"), QStringLiteral("Descrição e Observações"),
                              QStringLiteral("Classificação Internacional"),
                              QStringLiteral("Quinquênios e Prorrogações")},
                             [this](const std::vector<QWidget*>& pages) {
                                 buildGeneralTab(pages[0]);
                                 buildTextsTab(pages[1]);
                                 Desenho1 = buildClassificationTab(
                                     pages[2], QStringLiteral("Desenho1"),
                                     QStringLiteral("Classificações Internacionais do Desenho Industrial :"));
                                 buildFeesTab(pages[3]);
                             });
    // Wired after the tabs exist, since the slots use DataProc, SSTab1 and Desenho1.
    wireEvents();
}

void frmDesenhoInd::buildGeneralTab(QWidget* page)
{
    GeneralTab tab;
    tab.stem = QStringLiteral("Desenho");
    // The selector's rows are kept in Desenhos; the single flag listed here is the one read back
    // as flags[0].
    tab.selectorRows = &Desenhos;
    tab.types = QStringList{QStringLiteral("PED"), QStringLiteral("REG")};
    tab.flags = {{QStringLiteral("Desenho_Desativo"), QStringLiteral("Desativada :")}};
    // The longest caption of the dates, on two lines: the dates show whole
    // dates and the window still fits a small screen.
    tab.validity = {QStringLiteral("Início da\nVigência :"), QStringLiteral("Data de Início de Vigência inválida !")};
    tab.sixthDate = {QStringLiteral("Prorrogação :"), QStringLiteral("Data de Prorrogação inválida !")};
    tab.situationDateCaption = QStringLiteral("Data RPI :");
    tab.kind = processes::Register::Designs;
    const GeneralTabBoxes boxes = ProcessRegisterWindow::buildGeneralTab(page, tab);
    Selec_Desenho = boxes.selector;
    Desenho = boxes.number;
    Tipo_Desenho = boxes.type;
    Desenho_Desativo = boxes.flags[0];
    // The priorities show every column: their frame is the widest of the third.
    grids->priorities()->setMinimumWidth(wholeColumnsWidth(grids->priorities()));

    // Hidden boxes for the computed validity and extension dates: recomputeFromFiling fills them,
    // offerComputedDates compares them with the dates entered, and boxes() saves them with the
    // design.
    Data_Vig_Calc = new ui::DateBox(QStringLiteral("Data_Vig_Calc"), page);
    Data_Prorrog_Calc = new ui::DateBox(QStringLiteral("Data_Prorrog_Calc"), page);
    for (QWidget* hidden : std::initializer_list<QWidget*>{Data_Vig_Calc, Data_Prorrog_Calc})
        hidden->setVisible(false);
}

void frmDesenhoInd::buildTextsTab(QWidget* page)
{
    TextsTab tab;
    tab.abstractHeight = TextHeight;
    tab.notesHeight = TextHeight;
    const TextsTabBoxes boxes = ProcessRegisterWindow::buildTextsTab(page, tab);
    // The base returns these as general widgets; this window treats all three as TextBox.
    Título = static_cast<ui::TextBox*>(boxes.title);
    Inventores = static_cast<ui::TextBox*>(boxes.inventors);
    ClassNacional = static_cast<ui::TextBox*>(boxes.nationalClass);
}

void frmDesenhoInd::buildFeesTab(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    // Row 0 holds the headers; after the caption column come a fee window's start, its two
    // deadlines and the date it was paid.
    const char* headers[] = {"", "Data Inicial", "Prazo s/Multa", "Prazo c/Multa", "Data Pagto"};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(headers[c]), page), 0, c);
    for (int i = 0; i < 7; ++i) {
        // Rows 1 to 4 are the quinquennia, captioned 2º to 5º; rows 5 to 7 are the extensions, 1ª
        // to 3ª. k indexes within its own kind: i = 5 gives k = 1 and "2ª Prorrogação".
        const bool quinquennium = i < 4;
        const int k = quinquennium ? i : i - 4;
        const QString caption = quinquennium ? QStringLiteral("%1º Quinquênio").arg(i + 2)
                                             : QStringLiteral("%1ª Prorrogação").arg(k + 1);
        grid->addWidget(new QLabel(caption, page), i + 1, 0);
        // Each add stores the box under index k and hands it back, so the same call places it in
        // the grid.
        grid->addWidget(quinquennium ? diq.add(k, shownDate(page)) : dip.add(k, shownDate(page)), i + 1, 1);
        grid->addWidget(quinquennium ? psmq.add(k, shownDate(page)) : psmp.add(k, shownDate(page)), i + 1, 2);
        grid->addWidget(quinquennium ? pcmq.add(k, shownDate(page)) : pcmp.add(k, shownDate(page)), i + 1, 3);
        // Only the paid date can be edited; the other three are computed and read-only.
        ui::DateBox* paid = quinquennium ? dtpgq.add(k, new ui::DateBox({}, page)) : dtpgp.add(k, new ui::DateBox({}, page));
        grid->addWidget(paid, i + 1, 4);
        registerboxes::wireDateCheck(this, paid, QStringLiteral("Data de Pagamento inválida !"),
                                     QStringLiteral("Data de Pagamento"));
        // Shown with the fee windows it pays, as a cleared window shows it;
        // its place is kept meanwhile, so showing it moves no other box.
        ui::keepPlaceWhenHidden(paid);
        paid->setVisible(false);
    }
    // The stretch row and column after the grid keep the boxes packed at the top left.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(5, 1);
}

void frmDesenhoInd::wireEvents()
{
    // An accepted filing date gives the fee windows and the two period dates.
    connect(DataProc[1], &ui::TextBox::validate, this, [this](bool& cancel) {
        // A slot that ran earlier on the same validate may have set cancel; then, or when the date
        // is not valid, nothing is recomputed.
        if (!cancel && DataProc[1]->date().isValid())
            recomputeFromFiling();
    });
    connect(SSTab1, &ui::TabControl::dblClick, this, [this] {
        // Only the classification tab, index 2, reacts to a double-click.
        if (SSTab1->tab() != 2)
            return;
        Desenho1->setText(typedKey());
    });
}

void frmDesenhoInd::startNew()
{
    // A new process starts with today's registration date, type PED and nature DI, and the
    // selector lists only DI numbers.
    DataProc[0]->setDate(ui::today());
    Tipo_Desenho->setCurrentText(QStringLiteral("PED"));
    Natureza->setBoundText(QStringLiteral("DI"));
    narrowSelector(QStringLiteral("DI"));
}

void frmDesenhoInd::openOnKey()
{
    // The number box's text is split into nature and number, and the process they name is opened.
    const processes::TypedNumber typed = processes::readKey(Desenho->text());
    openBoundTo(typed.nature, typed.number, Tipo_Desenho);
}

bool frmDesenhoInd::showsSelected() const
{
    // False when nothing is loaded, or when the selector or the nature no longer names the loaded
    // process.
    return m_loaded && Selec_Desenho->text() == m_loaded->fields.number && Natureza->text() == m_loaded->fields.nature;
}

QString frmDesenhoInd::neighbour(const QString& nature, const QString& number, bool forward)
{
    // An empty string when there is no process that way.
    return processes::stepDesign(*G.BackEndDatabase, nature, number, forward ? db::Step::Next : db::Step::Previous)
        .value_or(QString());
}

void frmDesenhoInd::clearRecord()
{
    // Reset first, so the rest of the window treats nothing as loaded.
    m_loaded.reset();
    clearShared(QStringLiteral("DI"));
    Desenho_Desativo->setValue(0);
    Tipo_Desenho->setCurrentText(QStringLiteral("PED"));
    for (ui::DateBox* box : {Data_Vig_Calc, Data_Prorrog_Calc})
        box->setDate({});
    clearTexts();
    Selec_Desenho->takeFocus();
    // The paid dates are emptied here because LimpaQuinquenios only hides their boxes.
    for (int i = 0; i < 4; ++i)
        dtpgq[i]->setDate({});
    for (int i = 0; i < 3; ++i)
        dtpgp[i]->setDate({});
    LimpaQuinquenios();
    clearScratchRows();
}

void frmDesenhoInd::LimpaQuinquenios()
{
    // An invalid base tells shownFeeBasis that no fee windows are shown.
    m_feeBase = QDate();
    for (int i = 0; i < 4; ++i) {
        for (ui::TextBox* box : {diq[i], psmq[i], pcmq[i]})
            box->clear();
        dtpgq[i]->setVisible(false);
    }
    for (int i = 0; i < 3; ++i) {
        for (ui::TextBox* box : {dip[i], psmp[i], pcmp[i]})
            box->clear();
        dtpgp[i]->setVisible(false);
    }
}

void frmDesenhoInd::CalculaQuinquenios()
{
    // Clearing first means an empty or invalid filing date leaves every window empty and every
    // paid box hidden.
    LimpaQuinquenios();
    const QDate filing = DataProc[1]->date();
    if (!filing.isValid())
        return;
    m_feeBase = filing;
    // Four quinquennia and three extensions, each with a start, a deadline and a deadline with
    // fine; a date a window lacks shows as empty text.
    const processes::DesignFeeWindows windows = processes::CalculaQuinquenios(filing);
    for (int i = 0; i < 4; ++i) {
        const processes::FeeWindow& w = windows.quinquennia[std::size_t(i)];
        diq[i]->setText(dateText(w.start));
        psmq[i]->setText(dateText(w.deadline));
        pcmq[i]->setText(dateText(w.deadlineWithFine));
        // A paid box appears only once its window has dates.
        dtpgq[i]->setVisible(true);
    }
    for (int i = 0; i < 3; ++i) {
        const processes::FeeWindow& w = windows.extensions[std::size_t(i)];
        dip[i]->setText(dateText(w.start));
        psmp[i]->setText(dateText(w.deadline));
        pcmp[i]->setText(dateText(w.deadlineWithFine));
        dtpgp[i]->setVisible(true);
    }
}

void frmDesenhoInd::recomputeFromFiling()
{
    CalculaQuinquenios();
    const QDate filing = DataProc[1]->date();
    // Both dates come from the filing date and today, and they overwrite what the validity
    // (DataProc[3]) and extension (DataProc[5]) boxes held.
    const QDate validity = processes::CalculaInicioVigencia(filing, ui::today());
    const QDate extension = processes::CalculaProrrogacao(filing, ui::today());
    Data_Vig_Calc->setDate(validity);
    Data_Prorrog_Calc->setDate(extension);
    DataProc[3]->setDate(validity);
    DataProc[5]->setDate(extension);
}

std::optional<QString> frmDesenhoInd::loadAndShow(const QString& nature, const QString& number)
{
    const std::optional<LoadedDesign> design = processes::CarregaDesenho(*G.BackEndDatabase, nature, number);
    // No design with that nature and number: nothing is shown and the caller gets nullopt.
    if (!design)
        return std::nullopt;
    showDesign(*design);
    // The key returned is the formatted nature and number of the design now shown.
    return processes::FormataChaveProcesso(nature, number);
}

processes::FeeBasis frmDesenhoInd::shownFeeBasis() const
{
    processes::FeeBasis basis;
    basis.design = true;
    // m_feeBase is invalid unless CalculaQuinquenios found a filing date.
    basis.base = m_feeBase;
    return basis;
}

void frmDesenhoInd::showDesign(const LoadedDesign& design)
{
    // Stored first, so the row as read is kept whatever the boxes later hold.
    m_loaded = design;
    const DesignFields& d = design.fields;
    showIdentity(d.nature, d.number);
    showParties(d.folder, d.client, d.holder, d.office);
    Desenho_Desativo->setValue(d.deactivated ? 1 : 0);
    Terceiro->setValue(d.thirdParty ? 1 : 0);
    Tipo_Desenho->setCurrentText(d.type);
    // In DataProc order: registration, filing, grant, validity, publication, extension; boxes()
    // reads them back in the same order.
    const QDate dates[] = {d.registration, d.filing, d.grant, d.validity, d.publication, d.extension};
    for (int i = 0; i < 6; ++i)
        DataProc[i]->setDate(dates[i]);
    Data_Vig_Calc->setDate(d.validityCalc);
    Data_Prorrog_Calc->setDate(d.extensionCalc);
    showSituation(d.numeroRpi, d.dataRpi, d.despachoRpi, d.situacao, d.providencia, d.dataProvidencia);
    showTexts(d);
    // After the dates are set, since it reads the filing date from DataProc[1], and before the
    // paid dates, whose boxes it hides and then shows again.
    CalculaQuinquenios();
    for (int i = 0; i < 4; ++i)
        dtpgq[i]->setDate(d.quinquenniumPaid[std::size_t(i)]);
    for (int i = 0; i < 3; ++i)
        dtpgp[i]->setDate(d.extensionPaid[std::size_t(i)]);
    grids->refresh();
    Selec_Desenho->takeFocus();
}

DesignFields frmDesenhoInd::boxes() const
{
    DesignFields d;
    // Mirrors showDesign: shared boxes first, then this window's own, so a field shown there must
    // also be read here to be saved.
    readSharedBoxes(d);
    d.deactivated = Desenho_Desativo->value() == 1;
    d.type = Tipo_Desenho->currentText();
    d.registration = DataProc[0]->date();
    d.filing = DataProc[1]->date();
    d.grant = DataProc[2]->date();
    d.validity = DataProc[3]->date();
    d.publication = DataProc[4]->date();
    d.extension = DataProc[5]->date();
    d.validityCalc = Data_Vig_Calc->date();
    d.extensionCalc = Data_Prorrog_Calc->date();
    d.numeroRpi = Número_RPI->text();
    d.dataRpi = Data_RPI->date();
    d.despachoRpi = Despacho_RPI->text();
    d.situacao = Situação->text();
    d.providencia = Providência->text();
    d.dataProvidencia = Data_Providência->date();
    readTexts(d);
    for (int i = 0; i < 4; ++i)
        d.quinquenniumPaid[std::size_t(i)] = dtpgq[i]->date();
    for (int i = 0; i < 3; ++i)
        d.extensionPaid[std::size_t(i)] = dtpgp[i]->date();
    return d;
}

processes::DesignBoxes frmDesenhoInd::checkedBoxes() const
{
    processes::DesignBoxes b;
    // An empty selection when nothing is loaded, so the checks see no process chosen even if the
    // selector holds text.
    b.selected = m_loaded ? Selec_Desenho->text() : QString();
    b.nature = Natureza->text();
    b.number = Desenho->text();
    b.client = Cliente->text();
    b.type = Tipo_Desenho->currentText();
    // Dates go as typed text, so the checks see an invalid or partial date as entered.
    b.filing = DataProc[1]->text();
    b.grant = DataProc[2]->text();
    return b;
}

void frmDesenhoInd::offerComputedDates(const QString& title)
{
    // Compared as text, with one question per call: validity first, and the extension only when
    // the validity already matches.
    if (Data_Vig_Calc->text() != DataProc[3]->text()) {
        if (ui::msgBox(QStringLiteral("Data de Vigência calculada é diferente da cadastrada! Recalcula ?"),
                       ui::Buttons::OkCancel, ui::Icon::None, title)
            == ui::Answer::Ok)
            DataProc[3]->setText(Data_Vig_Calc->text());
    } else if (Data_Prorrog_Calc->text() != DataProc[5]->text()) {
        if (ui::msgBox(QStringLiteral("Data de Prorrogação calculada é diferente da cadastrada! Recalcula ?"),
                       ui::Buttons::OkCancel, ui::Icon::None, title)
            == ui::Answer::Ok)
            DataProc[5]->setText(Data_Prorrog_Calc->text());
    }
}

bool frmDesenhoInd::Incluir_Click()
{
    const QString& title = InclusionTitle;
    if (!G.CheckEditRight(title))
        return false;
    // Boxes left by a way that checks nothing are checked first.
    if (!ui::boxesPassTheirChecks(this))
        return false;
    db::Database& backEnd = *G.BackEndDatabase;
    std::optional<processes::Refusal> refusal;
    // A database error while checking shows the failure and includes nothing.
    try {
        refusal = processes::includeDesignRefusal(backEnd, checkedBoxes());
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
        return false;
    }
    if (refusal) {
        refuse(*refusal, title);
        return false;
    }
    // The computed dates are offered before the grant's date is refused:
    // the dates taken stay in the window either way.
    offerComputedDates(title);
    // Checked on the boxes as they stand after offerComputedDates may have changed them.
    if (const auto grantRefusal = processes::includeDesignGrantRefusal(checkedBoxes())) {
        refuse(*grantRefusal, title);
        return false;
    }
    if (!inclusionConfirmed(title))
        return false;
    // Read after every question, so the write gets the dates the user accepted.
    const DesignFields d = boxes();
    bool included = false;
    try {
        const processes::NumberClash clash =
            processes::includeDesign(backEnd, d, AgendaInicio->value() == 1, ui::today());
        // Only NumberClash::None counts as included; every other outcome is reported and leaves
        // the boxes for correction.
        included = clash == processes::NumberClash::None;
        // A Register clash is reported with a warning icon under the title "ERRO!", any other
        // clash with a critical icon, and either way the focus returns to the number box.
        if (clash == processes::NumberClash::Register) {
            ui::msgBox(processes::clashMessage(clash), ui::Buttons::Ok, ui::Icon::Exclamation,
                       QStringLiteral("ERRO!"));
            Desenho->setFocus(Qt::OtherFocusReason);
        } else if (clash != processes::NumberClash::None) {
            ui::msgBox(processes::clashMessage(clash), ui::Buttons::Ok, ui::Icon::Critical, title);
            Desenho->setFocus(Qt::OtherFocusReason);
        } else {
            ui::msgBox(d.nature + QStringLiteral("-") + d.number + QStringLiteral(" foi incluído com sucesso !"),
                       ui::Buttons::Ok, ui::Icon::None, title);
            LimpaCampos();
        }
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
    }
    // Runs whether the write succeeded, clashed or failed, so the selector is rebuilt for the
    // current nature.
    narrowSelector(Natureza->text());
    return included;
}

bool frmDesenhoInd::AlterarDados_Click()
{
    const QString& title = SaveTitle;
    if (!G.CheckEditRight(title))
        return false;
    // Boxes left by a way that checks nothing are checked first.
    if (!ui::boxesPassTheirChecks(this))
        return false;
    // A process is loaded past this check: the selector names one only then.
    if (const auto refusal = processes::saveDesignRefusal(checkedBoxes())) {
        refuse(*refusal, title);
        return false;
    }
    // Taken before any later step can show the row again, so showSaved gets the number as it was
    // typed.
    const QString edited = Desenho->text();
    // A process another station changed meanwhile is shown as it now is
    // before any question is asked about it.
    if (!runOnRowAsLoaded(title, [this] { return processes::designUnchanged(*G.BackEndDatabase, *m_loaded); }))
        return false;
    offerComputedDates(title);
    // Pending grid edits are committed before the question and the write; a failed commit stops
    // the save.
    if (!grids->commitEdits())
        return false;
    // Asked before the write, so that no question waits on a locked back-end.
    const bool recalculate =
        ui::msgBox(QStringLiteral("Recalcula datas e prazos de quinquênios e prorrogações ?"), ui::Buttons::YesNo,
                   ui::Icon::None, title)
        == ui::Answer::Yes;
    processes::SaveOutcome outcome;
    try {
        outcome = processes::saveDesign(*G.BackEndDatabase, *m_loaded, boxes(), recalculate,
                                        AgendaInicio->value() == 1, ui::today());
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
        return false;
    }
    // The number clashes with another process: the clash is shown and the focus goes to the number
    // box.
    if (outcome.result == processes::SaveResult::NumberTaken) {
        refuse(processes::clashMessage(outcome.clash), Desenho, title);
        return false;
    }
    // The write found the row no longer as loaded; refusedOverChange reports it and nothing is
    // saved.
    if (outcome.result == processes::SaveResult::RowChanged) {
        refusedOverChange(title);
        return false;
    }
    showSaved(title, edited);
    return true;
}

void frmDesenhoInd::Excluir_Click()
{
    const QString& title = DeleteTitle;
    if (!G.CheckEditRight(title))
        return;
    // An empty selector means no process is chosen.
    const QString number = Selec_Desenho->text();
    // The process deleted is the one the selector names, loaded as it is now
    // when the selector was changed without being left.
    if (!number.isEmpty() && (!m_loaded || m_loaded->fields.number != number))
        loadSelected();
    // Still nothing loaded after loadSelected means the selector names no process that could be
    // read.
    if (number.isEmpty() || !m_loaded) {
        refuse(QStringLiteral("Selecionar Processo a ser excluído."), Selec_Desenho, title);
        return;
    }
    // Only a process marked deactivated (value 1) may be deleted.
    if (Desenho_Desativo->value() != 1) {
        refuse(QStringLiteral("Processo ativo não pode ser excluído !"), nullptr, title);
        narrowSelector(Natureza->text());
        return;
    }
    // The question names the process as it was read; one that another
    // station changed meanwhile is shown again before anyone is asked.
    if (!runOnRowAsLoaded(title, [this] { return processes::designUnchanged(*G.BackEndDatabase, *m_loaded); }))
        return;
    // The question names the loaded number, not the selector's text.
    if (ui::msgBox(QStringLiteral("Exclui Processo ") + m_loaded->fields.number + QStringLiteral(" ?"),
                   ui::Buttons::YesNo, ui::Icon::Question, title)
        != ui::Answer::Yes) {
        narrowSelector(Natureza->text());
        return;
    }
    // The delete goes through the same wrapper as the check above, so its result is handled the
    // same way.
    if (!runOnRowAsLoaded(title, [this] { return processes::deleteDesign(*G.BackEndDatabase, *m_loaded); }))
        return;
    // Cleared only after a delete that went through.
    LimpaCampos();
    ui::msgBox(QStringLiteral("Processo excluído !"), ui::Buttons::Ok, ui::Icon::Exclamation, title);
    narrowSelector(Natureza->text());
}

} // namespace orv
