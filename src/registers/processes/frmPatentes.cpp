/*
 * Builds and runs the patent register on top of `ProcessRegisterWindow`: the base's builders make
 * the four tabs, and this file adds a PCT frame, an 18-row annuity grid and two hidden boxes that
 * hold computed dates. The annuity windows, the validity and the exam date are derived from the
 * base date that `baseDate` picks by the PCT choice. They are recomputed whenever one of their
 * dates is accepted, the user picks a PCT route, or the nature is taken. A certificate of addition
 * borrows its original patent's validity and fee base from the back-end. Include, save and delete
 * check the boxes, offer the computed dates, and ask every question before calling the back-end
 * write. They then turn the returned outcome into messages. `m_loaded` keeps the process as read;
 * `showsSelected`, save, delete and the agenda compare against it or use it.
 */
#include "registers/processes/frmPatentes.h"

#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "registers/processes/ProcessDates.h"
#include "registers/processes/ProcessNumbers.h"
#include "registers/processes/RegisterBoxes.h"
#include "startup/Globals.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace orv {

namespace {

using processes::LoadedPatent;
using processes::PatentFields;
using registerboxes::DateWidth;
using registerboxes::dateText;
using registerboxes::newBox;
using registerboxes::shownDate;

const QString PatentesTitle = QStringLiteral("ORVANTIS -Sistema de Controle de Patentes");
const QString CertificateTitle = QStringLiteral("Certificado de Adição");
const QString Sim = QStringLiteral("SIM");
const QString Nao = QStringLiteral("NÃO");

bool isCertificate(const QString& nature)
{
    return processes::isCertificateNature(nature);
}

} // namespace

// The selector is set up from the nature query, the number field and the selector and type-ahead
// queries that `processes` provides.
frmPatentes::frmPatentes(Globals& globals)
    : ProcessRegisterWindow(globals, QStringLiteral("frmPatentes"),
                            {QStringLiteral("QryNatPatente"), QStringLiteral("Número_Patente"),
                             processes::patentSelectorQuery(), processes::patentTypeAheadQuery(), 10})
{
    // The one register window that may be resized: its tabs are the largest.
    ui::FormLookSpec look;
    look.headingText = QStringLiteral("Patentes");
    look.officeLabelName = QStringLiteral("Label12");
    look.officeName = G.OfficeName;
    const ui::FormFrame frame = ui::applyFormLook(this, look);
    setWindowTitle(PatentesTitle);
    // The lambda fills the pages in tab order: index 2 is the classification tab, which
    // `wireEvents` checks by number, and index 3 is the annuity grid.
    PatenteLabel = buildBody(
        frame, QStringLiteral("PatenteLabel"),
        {QStringLiteral("Dados Gerais"), QStringLiteral("Descrição e Observações"),
         QStringLiteral("Classificação Internacional"), QStringLiteral("Anuidades")},
        [this](const std::vector<QWidget*>& pages) {
            buildGeneralTab(pages[0]);
            buildTextsTab(pages[1]);
            Patente1 = ProcessRegisterWindow::buildClassificationTab(
                pages[2], QStringLiteral("Patente1"),
                QStringLiteral("Classificações Internacionais da Patente :"));
            buildAnnuityTab(pages[3]);
        },
        4);
    wireEvents();
    wireDates();
}

void frmPatentes::buildGeneralTab(QWidget* page)
{
    // The three flags come back in `boxes.flags` in the order they are listed here, so the indexes
    // 0 to 2 below must follow that order.
    GeneralTab tab;
    tab.stem = QStringLiteral("Patente");
    tab.selectorRows = &Patentes;
    tab.numberLength = 16;
    tab.types = QStringList{QStringLiteral("PAT"), QStringLiteral("PED")};
    tab.flags = {{QStringLiteral("Patente_Desativa"), QStringLiteral("Desativada :")},
                 {QStringLiteral("Exterior"), QStringLiteral("Estrangeira :")},
                 {QStringLiteral("Marca_Exame"), QStringLiteral("Marcação Exame :")}};
    tab.validity = {QStringLiteral("Vigência :"), QStringLiteral("Data de Vigência inválida !")};
    tab.sixthDate = {QStringLiteral("Exame :"), QStringLiteral("Data de Exame inválida !")};
    tab.situationDateCaption = QStringLiteral("Data :");
    tab.situationLimits[0] = 10;
    tab.situationLimits[1] = 50;
    tab.situationLimits[2] = 60;
    tab.kind = processes::Register::Patents;
    tab.framesAbovePriorities = [this](QVBoxLayout* column, QWidget* within) { buildPctFrame(column, within); };
    const GeneralTabBoxes boxes = ProcessRegisterWindow::buildGeneralTab(page, tab);
    Selec_Patente = boxes.selector;
    Patente = boxes.number;
    Tipo_Patente = boxes.type;
    Patente_Desativa = boxes.flags[0];
    Exterior = boxes.flags[1];
    Marca_Exame = boxes.flags[2];

    // Hidden holders of the computed validity and exam dates; `offerComputedDates` compares them
    // with the typed dates, and `boxes` stores them with the record.
    Data_Vig_Calc = new ui::DateBox(QStringLiteral("Data_Vig_Calc"), page);
    Data_Exame_Calc = new ui::DateBox(QStringLiteral("Data_Exame_Calc"), page);
    for (QWidget* hidden : std::initializer_list<QWidget*>{Data_Vig_Calc, Data_Exame_Calc})
        hidden->setVisible(false);
    // The PCT combo starts on its first item, "SIM", yet its rows start hidden; `startNew` and
    // `clearRecord` set "NÃO", and the change signal is only connected later, in `wireEvents`.
    showPct(false);
}

void frmPatentes::buildPctFrame(QVBoxLayout* column, QWidget* page)
{
    auto* pct = new QGroupBox(QStringLiteral("PCT"), page);
    // A grid, which keeps the place of the boxes hidden while the process is
    // no PCT one (a form layout would close their rows up).
    auto* pctForm = new QGridLayout(pct);
    PCT = new QComboBox(pct);
    PCT->setObjectName(QStringLiteral("PCT"));
    PCT->addItems({Sim, Nao});
    pctForm->addWidget(new QLabel(QStringLiteral("PCT :"), pct), 0, 0);
    pctForm->addWidget(PCT, 0, 1);
    pctForm->setColumnStretch(1, 1);
    // Appends a label and its box on the next free row, so the four PCT rows land at rows 1 to 4
    // under the combo at row 0.
    const auto pctRow = [pct, pctForm](QLabel*& label, const QString& name, const QString& caption, QWidget* box) {
        label = new QLabel(caption, pct);
        label->setObjectName(name);
        const int row = pctForm->rowCount();
        pctForm->addWidget(label, row, 0);
        pctForm->addWidget(box, row, 1);
    };
    NumPCT = newBox(QStringLiteral("NumPCT"), pct, 20);
    pctRow(LabNum, QStringLiteral("LabNum"), QStringLiteral("Número PCT :"), NumPCT);
    NumWO = newBox(QStringLiteral("NumWO"), pct, 20);
    pctRow(LabNum1, QStringLiteral("LabNum1"), QStringLiteral("Número WO :"), NumWO);
    Data_Depósito_PCT = new ui::DateBox(QStringLiteral("Data_Depósito_PCT"), pct);
    pctRow(LabData, QStringLiteral("LabData"), QStringLiteral("Data Depósito :"), Data_Depósito_PCT);
    Data_Publicação_PCT = new ui::DateBox(QStringLiteral("Data_Publicação_PCT"), pct);
    pctRow(LabData1, QStringLiteral("LabData1"), QStringLiteral("Data Publicação :"), Data_Publicação_PCT);
    column->addWidget(pct);
}

void frmPatentes::buildTextsTab(QWidget* page)
{
    // Heights of the text boxes on the second tab.
    TextsTab tab;
    tab.titleHeight = 60;
    tab.abstractHeight = 130;
    tab.inventorsHeight = 60;
    tab.nationalClassHeight = 50;
    tab.notesHeight = 110;
    tab.claimsLength = 4;
    const TextsTabBoxes boxes = ProcessRegisterWindow::buildTextsTab(page, tab);
    // The three text boxes kept by the window are used as plain-text editors.
    Título = static_cast<QPlainTextEdit*>(boxes.title);
    Inventores = static_cast<QPlainTextEdit*>(boxes.inventors);
    ClassNacional = static_cast<QPlainTextEdit*>(boxes.nationalClass);
}

void frmPatentes::buildAnnuityTab(QWidget* page)
{
    // Eighteen rows in two halves side by side, so that the tab is no taller
    // than the general one.
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    const char* headers[] = {"", "Data Inicial", "Prazo s/Multa", "Prazo c/Multa", "Data Pagto"};
    constexpr int rowsPerHalf = 9;
    for (int half = 0; half < 2; ++half) {
        for (int c = 0; c < 5; ++c)
            grid->addWidget(new QLabel(QString::fromUtf8(headers[c]), page), 0, half * 6 + c);
    }
    // Column 5 is the gap between the two halves: each half uses five columns, starting at 0 and
    // at 6.
    grid->setColumnMinimumWidth(5, 16);
    // The payment column keeps its place while its boxes are hidden.
    grid->setColumnMinimumWidth(4, DateWidth);
    grid->setColumnMinimumWidth(10, DateWidth);
    // For example, i = 0 goes to row 1, column 0; i = 9 to row 1, column 6; i = 17 to row 9,
    // column 6. The label shows i plus `FirstAnnuity`.
    for (int i = 0; i < 18; ++i) {
        const int row = 1 + i % rowsPerHalf;
        const int col = (i / rowsPerHalf) * 6;
        grid->addWidget(new QLabel(QStringLiteral("%1ª Anuidade").arg(i + processes::FirstAnnuity), page), row, col);
        grid->addWidget(di.add(i, shownDate(page)), row, col + 1);
        grid->addWidget(psm.add(i, shownDate(page)), row, col + 2);
        grid->addWidget(pcm.add(i, shownDate(page)), row, col + 3);
        // The payment box is the only editable one in the row; it stays hidden until
        // `showAnnuities` finds a window for that year.
        ui::DateBox* paid = dtpg.add(i, new ui::DateBox({}, page));
        grid->addWidget(paid, row, col + 4);
        registerboxes::wireDateCheck(this, paid, QStringLiteral("Data de Pagamento inválida !"),
                                     QStringLiteral("Data de Pagamento"));
        paid->setVisible(false);
    }
    // The stretch below the last row keeps the nine rows packed at the top of the tab.
    grid->setRowStretch(rowsPerHalf + 1, 1);
}

void frmPatentes::wireDates()
{
    // The PCT dates get the plain date check; the boxes built by the base get theirs there.
    for (ui::DateBox* box : {Data_Depósito_PCT, Data_Publicação_PCT})
        registerboxes::wireDateCheck(this, box, QStringLiteral("Data inválida !"));
    // An accepted date that a derived date counts from recomputes it at once;
    // an emptied box recomputes nothing.
    const auto onDate = [this](ui::DateBox* box, bool annuities, bool validity, bool exam) {
        connect(box, &ui::TextBox::validate, this, [this, box, annuities, validity, exam](bool& cancel) {
            // Nothing is recomputed after an earlier check has cancelled the date, or for an empty
            // box.
            if (cancel || !box->date().isValid())
                return;
            if (annuities)
                CalculaAnuidades();
            if (validity)
                recomputeValidity();
            if (exam)
                recomputeExam();
        });
    };
    // `DataProc[1]` and the PCT filing date are the two dates `baseDate` can pick from, so they
    // drive all three results. `DataProc[2]` feeds only `CalculaVigencia`, while `DataProc[4]` and
    // the PCT publication feed only the exam date.
    onDate(DataProc[1], true, true, true);
    onDate(Data_Depósito_PCT, true, true, true);
    onDate(DataProc[2], false, true, false);
    onDate(DataProc[4], false, false, true);
    onDate(Data_Publicação_PCT, false, false, true);
}

void frmPatentes::wireEvents()
{
    connect(Patente, &ui::TextBox::validate, this, [this](bool&) { numberLeft(); });
    // Showing the PCT rows follows every change of the combo, including changes made by code,
    // whereas the recomputation below follows only a choice made by the user.
    connect(PCT, &QComboBox::currentTextChanged, this, [this](const QString& text) { showPct(text == Sim); });
    // The user's choice of route changes what every derived date counts from.
    connect(PCT, &QComboBox::activated, this, [this] {
        if (PCT->currentText() == Sim)
            NumPCT->setFocus(Qt::OtherFocusReason);
        CalculaAnuidades();
        recomputeValidity();
        recomputeExam();
    });

    // The classification tab shows the key typed so far each time it is opened.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab != 2)
            return;
        Patente1->setText(typedKey());
    });
}

// A new process starts as a "PED" of nature "PI" dated today, without PCT, with the selector
// narrowed to that nature.
void frmPatentes::startNew()
{
    Tipo_Patente->setCurrentText(QStringLiteral("PED"));
    DataProc[0]->setDate(ui::today());
    PCT->setCurrentText(Nao);
    Natureza->setBoundText(QStringLiteral("PI"));
    narrowSelector(QStringLiteral("PI"));
}

void frmPatentes::openOnKey()
{
    // The record names the number of its key; a key of no record is read
    // back as typed.
    std::optional<processes::TypedNumber> stored;
    try {
        stored = processes::patentOfKey(*G.BackEndDatabase, Patente->text());
    } catch (const db::DbError& e) {
        showFailure(e.message(), {});
        return;
    }
    const processes::TypedNumber typed = stored ? *stored : processes::readKey(Patente->text());
    openBoundTo(typed.nature, typed.number, Tipo_Patente);
}

// True only while a process is loaded and both the selector and the nature box still name it; a
// changed selector makes it false.
bool frmPatentes::showsSelected() const
{
    return m_loaded && Selec_Patente->text() == m_loaded->fields.number && Natureza->text() == m_loaded->fields.nature;
}

QString frmPatentes::neighbour(const QString& nature, const QString& number, bool forward)
{
    return processes::neighbourPatent(*G.BackEndDatabase, nature, number, forward);
}

// Any nature other than a certificate's gets every derived date recomputed. A certificate with a
// number already typed starts from its original instead; one without a number waits for
// `numberLeft`.
void frmPatentes::natureTaken(const QString& nature)
{
    if (!isCertificate(nature)) {
        CalculaAnuidades();
        recomputeValidity();
        recomputeExam();
    } else if (!Patente->text().isEmpty()) {
        originalPatentLookup();
    }
}

void frmPatentes::numberLeft()
{
    // The heading shows, for example, "PI - 123" for nature "PI" and number "123".
    PatenteLabel->setText(Natureza->text() + QStringLiteral(" - ") + Patente->text());
    // Only a certificate being registered starts from its original: one
    // already registered keeps what it holds.
    if (isCertificate(Natureza->text()) && Selec_Patente->text().isEmpty() && !Patente->text().isEmpty())
        originalPatentLookup();
}

// Looks up the original patent by the typed number and, if it is found, offers to copy it into the
// window.
void frmPatentes::originalPatentLookup()
{
    std::optional<PatentFields> original;
    try {
        original = processes::originalPatent(*G.BackEndDatabase, Patente->text());
    } catch (const db::DbError& e) {
        showFailure(e.message(), CertificateTitle);
        return;
    }
    // Without an original, no computed validity is kept; `showOriginalValidity` then unlocks the
    // validity box, since the back-end gives none for this number.
    if (!original) {
        ui::msgBox(QStringLiteral("Patente Original Não Encontrada !"), ui::Buttons::Ok, ui::Icon::Critical,
                   CertificateTitle);
        // No validity is computed for it: none read for another number is
        // offered at its save.
        Data_Vig_Calc->setDate({});
        showOriginalValidity();
        return;
    }
    const bool copyAll = ui::msgBox(QStringLiteral("Carrega Dados da Patente Original ?"), ui::Buttons::OkCancel,
                                    ui::Icon::None, CertificateTitle)
                         == ui::Answer::Ok;
    // `startCertificate` combines the current boxes with the original, and its fee base is used
    // for the annuities whatever the answer.
    const processes::CertificateStart start = processes::startCertificate(boxes(), *original, copyAll);
    const PatentFields& f = start.fields;
    showOriginalValidity();
    if (copyAll) {
        showPartiesAndFlags(f);
        Data_Vig_Calc->setDate(f.vigCalc);
        PCT->setCurrentText(f.pct ? Sim : Nao);
        showPct(f.pct);
        showTexts(f);
    }
    // The annuity windows are the original patent's, an invention's.
    showAnnuities(QString::fromLatin1(processes::OriginalNature), start.feeBase);
    // Payment dates are copied only on a full copy and only after `showAnnuities`, which decides
    // which payment boxes are shown.
    if (copyAll) {
        for (int i = 0; i < 18; ++i)
            dtpg[i]->setDate(f.payments[std::size_t(i)]);
    }
    Selec_Patente->takeFocus();
}

void frmPatentes::clearRecord()
{
    m_loaded.reset();
    clearShared(QStringLiteral("PI"));
    // The validity box may have been locked by `showOriginalValidity` for a certificate; a cleared
    // window starts writable.
    DataProc[3]->setReadOnly(false);
    Tipo_Patente->setCurrentText(QStringLiteral("PED"));
    for (ui::CheckBox* box : {Patente_Desativa, Exterior, Marca_Exame})
        box->setValue(0);
    for (ui::DateBox* box : {Data_Vig_Calc, Data_Exame_Calc, Data_Depósito_PCT, Data_Publicação_PCT})
        box->setDate({});
    for (ui::TextBox* box : {NumPCT, NumWO})
        box->clear();
    PCT->setCurrentText(Nao);
    showPct(false);
    clearTexts();
    Natureza->takeFocus();
    SSTab1->setTab(0);
    LimpaAnuidades();
    // `LimpaAnuidades` only hides the payment boxes, so their dates are cleared here.
    for (int i = 0; i < 18; ++i)
        dtpg[i]->setDate({});
    clearScratchRows();
}

void frmPatentes::showPct(bool shown)
{
    for (QWidget* w : std::initializer_list<QWidget*>{LabNum, NumPCT, LabNum1, NumWO, LabData, Data_Depósito_PCT,
                                                       LabData1, Data_Publicação_PCT}) {
        // Its place is kept: choosing PCT moves none of the frames around it.
        ui::keepPlaceWhenHidden(w);
        w->setVisible(shown);
    }
}

// Resetting the base leaves `shownFeeBasis` and `agendaOf` with a null date until the grid is
// filled again.
void frmPatentes::LimpaAnuidades()
{
    m_annuityBase = QDate();
    for (int i = 0; i < 18; ++i) {
        for (ui::TextBox* box : {di[i], psm[i], pcm[i]})
            box->clear();
        dtpg[i]->setVisible(false);
    }
}

void frmPatentes::showAnnuities(const QString& nature, const QDate& base)
{
    LimpaAnuidades();
    m_annuityBase = base;
    const std::array<processes::FeeWindow, 18> windows = processes::CalculaAnuidades(nature, base);
    for (int i = 0; i < 18; ++i) {
        const processes::FeeWindow& w = windows[std::size_t(i)];
        // A year without a window keeps a blank row and a hidden payment box.
        if (w.isEmpty())
            continue;
        di[i]->setText(dateText(w.start));
        psm[i]->setText(dateText(w.deadline));
        pcm[i]->setText(dateText(w.deadlineWithFine));
        dtpg[i]->setVisible(true);
    }
}

QDate frmPatentes::baseDate() const
{
    // Any text other than "NÃO" counts as PCT. `patentBaseDate` chooses between the PCT filing
    // date and `DataProc[1]` by that flag.
    return processes::patentBaseDate(PCT->currentText() != Nao, Data_Depósito_PCT->date(), DataProc[1]->date());
}

void frmPatentes::CalculaAnuidades()
{
    // A certificate of addition's windows are its original's, whatever its
    // own dates, once registered as when just started.
    QDate base = baseDate();
    try {
        if (const std::optional<QDate> original =
                processes::certificateFeeBase(*G.BackEndDatabase, Natureza->text(), Patente->text()))
            base = *original;
    } catch (const db::DbError& e) {
        // On a failed read the message is shown, and the grid counts from the process's own base
        // date.
        showFailure(e.message(), CertificateTitle);
    }
    showAnnuities(Natureza->text(), base);
}

void frmPatentes::recomputeValidity()
{
    // A certificate whose original validity is shown keeps it; nothing is computed over it.
    if (showOriginalValidity())
        return;
    const QString nature = Natureza->text();
    // The typed validity box always takes the computed date, while the hidden computed one is set
    // only outside certificates.
    const QDate validity = processes::CalculaVigencia(nature, baseDate(), DataProc[2]->date());
    // A certificate whose patent is not registered has no validity
    // computed of its own: its computed one stays as it was, for the save to
    // offer.
    if (!isCertificate(nature))
        Data_Vig_Calc->setDate(validity);
    DataProc[3]->setDate(validity);
}

// Returns whether the back-end gives the certificate a validity from its original, locks the
// validity box exactly when it does, and shows that date there.
bool frmPatentes::showOriginalValidity()
{
    std::optional<QDate> validity;
    try {
        validity = processes::certificateValidity(*G.BackEndDatabase, Natureza->text(), Patente->text());
    } catch (const db::DbError& e) {
        // After a failed read no validity is known, so the box is unlocked and false is returned.
        showFailure(e.message(), CertificateTitle);
    }
    DataProc[3]->setReadOnly(validity.has_value());
    if (validity)
        DataProc[3]->setDate(*validity);
    return validity.has_value();
}

// The exam date counts from the same base as the annuities. Both the hidden computed box and the
// typed `DataProc[5]` take it.
void frmPatentes::recomputeExam()
{
    const QDate exam = processes::CalculaDataExame(baseDate());
    Data_Exame_Calc->setDate(exam);
    DataProc[5]->setDate(exam);
}

// An unknown nature and number give no key and leave the window as it was.
std::optional<QString> frmPatentes::loadAndShow(const QString& nature, const QString& number)
{
    const std::optional<LoadedPatent> patent = processes::CarregaPatente(*G.BackEndDatabase, nature, number);
    if (!patent)
        return std::nullopt;
    showPatent(*patent);
    return patent->fields.key();
}

// The fee basis is the one the annuity grid was last filled from, not one recomputed from the
// boxes.
processes::FeeBasis frmPatentes::shownFeeBasis() const
{
    processes::FeeBasis basis;
    basis.nature = Natureza->text();
    basis.base = m_annuityBase;
    return basis;
}

void frmPatentes::showPatent(const LoadedPatent& patent)
{
    m_loaded = patent;
    const PatentFields& f = patent.fields;
    showIdentity(f.nature, f.number);
    showPartiesAndFlags(f);
    Marca_Exame->setValue(f.examMarked ? 1 : 0);
    // The PCT fields of a process without PCT are shown empty, whatever the record holds.
    showSituation(f.rpiNumber, f.rpiDate, f.despachoRpi, f.situacao, f.providencia, f.dataProvidencia);
    // The boxes follow the value, not a change of it: a window that starts on
    // "SIM" gets no change event from a PCT process.
    PCT->setCurrentText(f.pct ? Sim : Nao);
    showPct(f.pct);
    NumPCT->setText(f.pct ? f.numPct : QString());
    NumWO->setText(f.pct ? f.numWo : QString());
    Data_Depósito_PCT->setDate(f.pct ? f.pctFiling : QDate());
    Data_Publicação_PCT->setDate(f.pct ? f.pctPublication : QDate());
    // The stored dates are set first, so that the original's validity shown next replaces a
    // certificate's stored one in `DataProc[3]`.
    for (int i = 0; i < 6; ++i)
        DataProc[i]->setDate(f.dates[std::size_t(i)]);
    // A certificate's stored validity may be older than its patent's.
    showOriginalValidity();
    Data_Vig_Calc->setDate(f.vigCalc);
    Data_Exame_Calc->setDate(f.examCalc);
    showTexts(f);
    // The annuity grid is recomputed rather than read, and the stored payment dates are written
    // into the boxes it shows.
    CalculaAnuidades();
    for (int i = 0; i < 18; ++i)
        dtpg[i]->setDate(f.payments[std::size_t(i)]);
    grids->refresh();
    // The process was chosen in the selector, which keeps the focus.
    Selec_Patente->takeFocus();
}

void frmPatentes::showPartiesAndFlags(const PatentFields& f)
{
    showParties(f.folder, f.client, f.holder, f.office);
    Patente_Desativa->setValue(f.deactivated ? 1 : 0);
    Tipo_Patente->setCurrentText(f.type);
    Terceiro->setValue(f.thirdParty ? 1 : 0);
    Exterior->setValue(f.foreign ? 1 : 0);
}

PatentFields frmPatentes::boxes() const
{
    PatentFields f;
    readSharedBoxes(f);
    f.deactivated = Patente_Desativa->value() == 1;
    f.type = Tipo_Patente->currentText();
    f.foreign = Exterior->value() == 1;
    f.examMarked = Marca_Exame->value() == 1;
    for (int i = 0; i < 6; ++i)
        f.dates[std::size_t(i)] = processes::DataParaCampo(DataProc[i]->text());
    // An RPI number that `validRpiNumber` rejects is stored as empty.
    f.rpiNumber = processes::validRpiNumber(Número_RPI->text()) ? Número_RPI->text() : QString();
    f.rpiDate = processes::DataParaCampo(Data_RPI->text());
    f.despachoRpi = Despacho_RPI->text();
    f.situacao = Situação->text();
    f.providencia = Providência->text();
    f.dataProvidencia = processes::DataParaCampo(Data_Providência->text());
    f.vigCalc = processes::DataParaCampo(Data_Vig_Calc->text());
    f.examCalc = processes::DataParaCampo(Data_Exame_Calc->text());
    f.pct = PCT->currentText() == Sim;
    f.numPct = NumPCT->text();
    f.numWo = NumWO->text();
    f.pctFiling = processes::DataParaCampo(Data_Depósito_PCT->text());
    f.pctPublication = processes::DataParaCampo(Data_Publicação_PCT->text());
    readTexts(f);
    for (int i = 0; i < 18; ++i)
        f.payments[std::size_t(i)] = processes::DataParaCampo(dtpg[i]->text());
    return f;
}

// The raw texts the include and save refusals are checked on; `selected` is the number as loaded,
// or empty when nothing is loaded.
processes::PatentBoxes frmPatentes::checkedBoxes() const
{
    processes::PatentBoxes b;
    b.selected = m_loaded ? m_loaded->fields.number : QString();
    b.nature = Natureza->text();
    b.number = Patente->text();
    b.client = Cliente->text();
    b.type = Tipo_Patente->currentText();
    b.foreign = Exterior->value() == 1;
    b.pct = PCT->currentText();
    b.filing = DataProc[1]->text();
    b.grant = DataProc[2]->text();
    b.pctFiling = Data_Depósito_PCT->text();
    return b;
}

processes::PatentAgenda frmPatentes::agendaOf(const PatentFields& f, bool foreignAnnuitiesDated) const
{
    processes::PatentAgenda agenda;
    agenda.nature = f.nature;
    agenda.number = f.number;
    agenda.foreign = f.foreign;
    agenda.thirdParty = f.thirdParty;
    agenda.examMarked = f.examMarked;
    agenda.atStart = AgendaInicio->value() == 1;
    agenda.foreignAnnuitiesDated = foreignAnnuitiesDated;
    // The exam date given to the agenda is the typed one, `dates[5]`, not the computed one.
    agenda.examDate = f.dates[5];
    // Every year's row is dated from the base the annuity grid counts from
    // (a certificate just loaded from its original shows its original's).
    agenda.base = m_annuityBase;
    agenda.today = ui::today();
    return agenda;
}

bool frmPatentes::askForeignAnnuities(const PatentFields& f) const
{
    // Asked before the transaction, so that no question waits on a locked
    // back-end.
    return f.foreign
           && ui::msgBox(QStringLiteral("Patente estrangeira - gera providências de anuidades ?"), ui::Buttons::YesNo,
                         ui::Icon::None, QStringLiteral("Patente estrangeira"))
                  == ui::Answer::Yes;
}

void frmPatentes::offerComputedDates(const QString& title)
{
    const auto offer = [&title](ui::DateBox* typed, ui::DateBox* computed, const QString& question, bool ask) {
        // `computedDateAction` decides from the two texts and the `ask` flag whether the computed
        // date is taken outright, offered, or left alone.
        switch (processes::computedDateAction(typed->text(), computed->text(), ask)) {
        case processes::ComputedDate::Take:
            typed->setText(computed->text());
            break;
        case processes::ComputedDate::Ask:
            if (ui::msgBox(question, ui::Buttons::OkCancel, ui::Icon::None, title) == ui::Answer::Ok)
                typed->setText(computed->text());
            break;
        case processes::ComputedDate::Keep:
            break;
        }
    };
    // A certificate's validity shown as its patent's is the one stored:
    // nothing is offered for it.
    if (!DataProc[3]->isReadOnly())
        offer(DataProc[3], Data_Vig_Calc,
              QStringLiteral("Data de Vigência calculada é diferente da cadastrada! Recalcula ?"), true);
    // A foreign patent's exam date is never asked about; a save leaves it
    // entirely alone.
    const bool foreign = Exterior->value() == 1;
    // On inclusion, a foreign patent's exam date still goes through `computedDateAction` with
    // asking off, so it may be taken without a question.
    if (foreign && title == SaveTitle)
        return;
    offer(DataProc[5], Data_Exame_Calc, QStringLiteral("Data de Exame calculada é diferente da cadastrada! Recalcula ?"),
          !foreign);
}

namespace {

// The refusal of a number another process already has.
void showNumberTaken(processes::NumberCheck check)
{
    // Only a number already in patents gets the exclamation icon; the three cases indexed under
    // other registers are critical. An unknown nature or a free number shows nothing.
    switch (check) {
    case processes::NumberCheck::IndexedAsPatent:
        ui::msgBox(QStringLiteral("Número de Processo de Patente já existente!"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("ERRO!"));
        break;
    case processes::NumberCheck::IndexedAsDesign:
        ui::msgBox(QStringLiteral("Número de Processo de Patente já existente como Desenho Industrial !"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERRO!"));
        break;
    case processes::NumberCheck::IndexedAsContract:
        ui::msgBox(QStringLiteral("Número de Processo de Patente já existente como Contrato ou Programa !"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ERRO!"));
        break;
    case processes::NumberCheck::InPatents:
        ui::msgBox(QStringLiteral("Número de Processo de Patente já existente !"), ui::Buttons::Ok,
                   ui::Icon::Exclamation, QStringLiteral("ERRO!"));
        break;
    case processes::NumberCheck::UnknownNature:
    case processes::NumberCheck::Free:
        break;
    }
}

const QString UnknownNature = QStringLiteral("Natureza inválida !");

} // namespace

// The steps run in this order: edit right, box checks, nature, field refusals, computed dates,
// nature rules, confirmation, the foreign question, then the write.
bool frmPatentes::Incluir_Click()
{
    const QString& title = InclusionTitle;
    if (!G.CheckEditRight(title))
        return false;
    // Boxes left by a way that checks nothing are checked first.
    if (!ui::boxesPassTheirChecks(this))
        return false;
    try {
        // The nature is checked against the back-end before the box refusals, so an unknown nature
        // is refused first.
        if (!processes::isPatentNature(*G.BackEndDatabase, Natureza->text())) {
            refuse({UnknownNature, QStringLiteral("Natureza")}, title);
            return false;
        }
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
        return false;
    }
    if (const auto refusal = processes::includeRefusal(checkedBoxes())) {
        refuse(*refusal, title);
        return false;
    }
    // The computed dates are offered before the MI and DI rule refuses: the
    // dates taken stay in the window either way.
    offerComputedDates(title);
    if (const auto refusal = processes::includeNatureRefusal(checkedBoxes())) {
        refuse(*refusal, title);
        return false;
    }
    if (!inclusionConfirmed(title))
        return false;
    const PatentFields f = boxes();
    const bool foreignDated = askForeignAnnuities(f);
    processes::RegistrationEntry registration;
    registration.nature = f.nature;
    registration.number = f.number;
    registration.despachoRpi = f.despachoRpi;
    // An empty RPI number gives 0 here, since `toInt` returns 0 for text it cannot read.
    registration.numeroRpi = f.rpiNumber.toInt();
    registration.providencia = f.providencia;
    registration.dataProvidencia = f.dataProvidencia;
    registration.today = ui::today();
    processes::NumberCheck check;
    try {
        check = processes::includePatent(*G.BackEndDatabase, f, registration, agendaOf(f, foreignDated));
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
        return false;
    }
    // The write itself can still report an unknown nature or a number that is taken.
    if (check == processes::NumberCheck::UnknownNature) {
        refuse({UnknownNature, QStringLiteral("Natureza")}, title);
        return false;
    }
    if (check != processes::NumberCheck::Free) {
        showNumberTaken(check);
        Patente->setFocus(Qt::OtherFocusReason);
        // A number already among patents narrows the selector to its nature, so the existing
        // process can be picked from there.
        if (check == processes::NumberCheck::InPatents)
            narrowSelector(f.nature);
        return false;
    }
    ui::msgBox(f.nature + QStringLiteral("-") + f.number + QStringLiteral(" foi incluido com sucesso."),
               ui::Buttons::Ok, ui::Icon::None, title);
    LimpaCampos();
    narrowSelector(Natureza->text());
    return true;
}

bool frmPatentes::AlterarDados_Click()
{
    const QString& title = SaveTitle;
    if (!G.CheckEditRight(title))
        return false;
    // Boxes left by a way that checks nothing are checked first.
    if (!ui::boxesPassTheirChecks(this))
        return false;
    // The save steps run in this order: edit right, box checks, refusals, the changed-row check,
    // computed dates, grid edits, the recompute question, then the write.
    if (const auto refusal = processes::saveRefusal(checkedBoxes())) {
        refuse(*refusal, title);
        return false;
    }
    // A process another station changed meanwhile is shown as it now is
    // before any question is asked about it.
    if (m_loaded && !runOnRowAsLoaded(title, [this] { return processes::patentUnchanged(*G.BackEndDatabase, *m_loaded); }))
        return false;
    offerComputedDates(title);
    // Pending edits in the grids must commit before the record is written; if they fail, nothing
    // is saved.
    if (!grids->commitEdits())
        return false;
    const PatentFields f = boxes();
    // The questions come before the write, so that none waits on a locked
    // back-end.
    std::optional<processes::PatentAgenda> agenda;
    // Answering No passes no agenda, so `savePatent` gets nothing to recompute the agenda from.
    if (ui::msgBox(QStringLiteral("Recalcula datas e prazos de anuidades e exame ?"), ui::Buttons::YesNo,
                   ui::Icon::None, title)
        == ui::Answer::Yes)
        agenda = agendaOf(f, askForeignAnnuities(f));
    processes::PatentSaveOutcome outcome;
    try {
        outcome = processes::savePatent(*G.BackEndDatabase, *m_loaded, f, agenda);
    } catch (const db::DbError& e) {
        showFailure(e.message(), title);
        return false;
    }
    // Each outcome other than Saved keeps the window as it is, with the boxes still typed, so the
    // user can correct and save again.
    switch (outcome.result) {
    case processes::PatentSaveResult::NumberTaken:
        showNumberTaken(outcome.taken);
        Patente->setFocus(Qt::OtherFocusReason);
        return false;
    case processes::PatentSaveResult::NumberLocked:
        refuse({QStringLiteral("Número do Processo não pode ser alterado!"), QStringLiteral("Patente")}, title);
        return false;
    case processes::PatentSaveResult::RowChanged:
        refusedOverChange(title);
        return false;
    case processes::PatentSaveResult::Saved:
        break;
    }
    showSaved(title, f.number);
    return true;
}

void frmPatentes::reloadShown()
{
    // The process as it now is, whatever the selector was changed to.
    if (m_loaded)
        Selec_Patente->setText(m_loaded->fields.number);
    m_loaded.reset();
    ProcessRegisterWindow::reloadShown();
}

void frmPatentes::Excluir_Click()
{
    const QString& title = DeleteTitle;
    if (!G.CheckEditRight(title))
        return;
    const QString number = Selec_Patente->text();
    // The process deleted is the one the selector names, loaded as it is now
    // when the selector was changed without being left.
    if (!number.isEmpty() && (!m_loaded || m_loaded->fields.number != number))
        loadSelected();
    if (number.isEmpty() || !m_loaded) {
        refuse({QStringLiteral("Selecionar Processo de Patente a ser excluído."), QStringLiteral("Selec_Patente")},
               title);
        return;
    }
    // Only a process marked deactivated can be deleted.
    if (Patente_Desativa->value() != 1) {
        refuse({QStringLiteral("Processo ativo não pode ser excluído !"), {}}, title);
        narrowSelector(Natureza->text());
        return;
    }
    // The question names the process as it was read; one that another
    // station changed meanwhile is shown again before anyone is asked.
    if (!runOnRowAsLoaded(title, [this] { return processes::patentUnchanged(*G.BackEndDatabase, *m_loaded); }))
        return;
    if (ui::msgBox(QStringLiteral("Exclui Processo de Patente ") + number + QStringLiteral(" ?"), ui::Buttons::YesNo,
                   ui::Icon::Question, title)
        != ui::Answer::Yes) {
        narrowSelector(Natureza->text());
        return;
    }
    // A foreign process's delete asks the annuity question as every agenda
    // run does; nothing is left for the answer to change, and it is asked
    // before the transaction, so the user sees the same questions in order.
    askForeignAnnuities(boxes());
    if (!runOnRowAsLoaded(title, [this] { return processes::deletePatent(*G.BackEndDatabase, *m_loaded); }))
        return;
    ui::msgBox(QStringLiteral("Processo excluído !"), ui::Buttons::Ok, ui::Icon::Exclamation, title);
    const QString nature = Natureza->text();
    // The nature survives the clearing, so the selector stays narrowed to the nature of the
    // deleted process.
    LimpaCampos();
    Natureza->setText(nature);
    narrowSelector(nature);
}

} // namespace orv
