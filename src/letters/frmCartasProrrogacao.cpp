/*
 * Builds the payment-letter window over a range of dates. m_from and m_to hold the range actually
 * listed; the pickers feed them only when acceptWindow passes its checks. listWindow queries that
 * stored range and completes each row through ShownPayments. showCurrentRow reads the process's
 * dates, client and holder, and EmiteCarta writes the row's S/N mark by its Codigo. Accepting a
 * new range first writes the "Emite todas" mark over the range listed until then, and only then
 * moves on. Generation runs over the stored range, opens the chosen model and lists again.
 */
#include "letters/frmCartasProrrogacao.h"

#include "letters/LetterRuns.h"
#include "letters/LetterWindow.h"
#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/text/FieldText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "platform/word/WordStepUi.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {
const QString ProrrogacaoTitle = QStringLiteral("Cartas Pagamento");
const QString DatesTitle = QStringLiteral("Cartas de Pagamento");
// Grid column indices, counted from 0 in the setColumns list below: MarkCol is "cartapagamento"
// and ProrrogacaoCodigoCol is "Codigo". Reordering the columns means changing these and the
// literal 1 in showCurrentRow.
constexpr int MarkCol = 3;
constexpr int ProrrogacaoCodigoCol = 6;

} // namespace

frmCartasProrrogação::frmCartasProrrogação(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmCartasProrrogação"), parent), G(globals)
{
    const ui::FormFrame frame = ui::applyDialogLook(this, letters::letterWindowCaption(),
                                                    QStringLiteral("Geração de Arquivo para Cartas de Pagamentos"),
                                                    QStringLiteral("Label12"), globals.OfficeName);
    Label1 = frame.heading;
    Label12 = frame.office;
    auto* layout = new QVBoxLayout(frame.panel);

    auto* datesRow = new QHBoxLayout;
    datesRow->addWidget(new QLabel(QStringLiteral("Data Inicial :"), frame.panel));
    DataInic = new ui::DateBox(QStringLiteral("DataInic"), frame.panel);
    DataInic->setCalendarPopup(true);
    DataInic->setFixedWidth(130);
    datesRow->addWidget(DataInic);
    datesRow->addWidget(new QLabel(QStringLiteral("Data Final :"), frame.panel));
    DataFinal = new ui::DateBox(QStringLiteral("DataFinal"), frame.panel);
    DataFinal->setCalendarPopup(true);
    DataFinal->setFixedWidth(130);
    datesRow->addWidget(DataFinal);
    OK = letters::pictureButton("OK", QStringLiteral("Entrar Dados"), QStyle::SP_DialogApplyButton, frame.panel);
    datesRow->addWidget(OK);
    datesRow->addStretch();
    Sair = exitButton(frame.panel);
    datesRow->addWidget(Sair);
    layout->addLayout(datesRow);
    EmiteTodas = new ui::CheckBox(QStringLiteral("EmiteTodas"), QStringLiteral("Emite todas as cartas"), frame.panel);
    layout->addWidget(EmiteTodas);

    const letters::ModelRow model = letters::addModelRow(layout, frame.panel);
    NomeArq = model.name;
    SelecArq = model.choose;
    GravarArquivo = model.generate;

    GridCartasProrrogação = new ui::DataGrid(QStringLiteral("GridCartasProrrogação"), frame.panel);
    GridCartasProrrogação->setDataSource(&CartasProrrogação);
    using Kind = ui::GridColumn::Kind;
    GridCartasProrrogação->setColumns(
        {{QStringLiteral("Data Limite  "), QStringLiteral("Data_Providência"), false, Kind::Date},
         {QStringLiteral("    Processo"), QStringLiteral("nat_número_patente")},
         {QStringLiteral("Descrição"), QStringLiteral("Providência")},
         {QStringLiteral("Emite carta ?"), QStringLiteral("cartapagamento")},
         {QStringLiteral("Carta Emitida?"), QStringLiteral("cartaemitida")},
         {QStringLiteral("Data Emissão "), QStringLiteral("dataemissãocarta"), false, Kind::Date},
         {QStringLiteral("Codigo"), QStringLiteral("Codigo"), true}});
    // The grid edits nothing itself; marks change only through EmiteCarta_Click or acceptWindow.
    GridCartasProrrogação->setAllowAddNew(false);
    GridCartasProrrogação->setAllowUpdate(false);
    GridCartasProrrogação->setAllowDelete(false);
    layout->addWidget(GridCartasProrrogação, 1);

    auto* details = new QGroupBox(QStringLiteral("Dados do Processo :"), frame.panel);
    auto* form = new QFormLayout(details);
    Processo = letters::lockedBox("Processo", details);
    ProcDesat = new ui::CheckBox(QStringLiteral("ProcDesat"), QStringLiteral("Processo Desativado"), details);
    // Display only: showCurrentRow sets it from the process's deactivated state.
    ProcDesat->setEnabled(false);
    EmiteCarta = new ui::CheckBox(QStringLiteral("EmiteCarta"), QStringLiteral("Emite Carta"), details);
    auto* processRow = new QHBoxLayout;
    processRow->addWidget(Processo);
    processRow->addWidget(ProcDesat);
    processRow->addWidget(EmiteCarta);
    form->addRow(QStringLiteral("Processo :"), processRow);
    Depósito = letters::lockedBox("Depósito", details);
    Concessão = letters::lockedBox("Concessão", details);
    Exame = letters::lockedBox("Exame", details);
    Publicação = letters::lockedBox("Publicação", details);
    Vigência = letters::lockedBox("Vigência", details);
    auto* datesBoxes = new QHBoxLayout;
    // Each caption is added before its box. Depósito goes first without a caption because the form
    // row already labels it.
    const std::pair<const char*, ui::TextBox*> dated[] = {{"Data Concessão :", Concessão},
                                                          {"Data Exame :", Exame},
                                                          {"Data Publicação :", Publicação},
                                                          {"Data Vigência :", Vigência}};
    datesBoxes->addWidget(Depósito);
    for (const auto& [caption, box] : dated) {
        datesBoxes->addWidget(new QLabel(QString::fromUtf8(caption), details));
        datesBoxes->addWidget(box);
    }
    form->addRow(QStringLiteral("Data Depósito :"), datesBoxes);
    Cliente = letters::lockedBox("Cliente", details);
    form->addRow(QStringLiteral("Cliente :"), Cliente);
    Titular = letters::lockedBox("Titular", details);
    form->addRow(QStringLiteral("Titular :"), Titular);
    layout->addWidget(details);

    // Leaving a date picker takes the window of dates as OK does; only a
    // picker without a date keeps the focus.
    for (ui::DateBox* box : {DataInic, DataFinal}) {
        // acceptWindow(false) shows its messages without moving focus. Each time it passes, it
        // also rewrites the marks of the listed range, so leaving a picker with valid dates does
        // so too.
        connect(box, &ui::DateBox::validate, this, [this, box](bool& cancel) {
            acceptWindow(false);
            cancel = !box->date().isValid();
        });
    }
    connect(OK, &QAbstractButton::clicked, this, [this] { OK_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
    connect(SelecArq, &QAbstractButton::clicked, this, [this] { SelecArq_Click(); });
    connect(GravarArquivo, &QAbstractButton::clicked, this, [this] { GravarArquivo_Click(); });
    connect(GridCartasProrrogação, &ui::DataGrid::rowColChange, this, [this](const QVariant& lastBookmark, int) {
        if (lastBookmark != GridCartasProrrogação->bookmark())
            showCurrentRow();
    });
    connect(EmiteCarta, &ui::CheckBox::clickEvent, this, [this] { EmiteCarta_Click(); });
}

void frmCartasProrrogação::onLoad()
{
    Label12->setText(ui::officeNameText(G.OfficeName));
    const QDate today = ui::today();
    DataInic->setDate(today);
    // The window opens on a range of 60 days starting today. m_from and m_to take it before
    // listWindow, after the database is set, so the first refresh has both.
    DataFinal->setDate(today.addDays(60));
    m_from = DataInic->date();
    m_to = DataFinal->date();
    CartasProrrogação.setDatabase(G.BackEndDatabase.get());
    listWindow();
}

void frmCartasProrrogação::onActivate()
{
    // Each activation puts focus back on the grid.
    GridCartasProrrogação->takeFocus();
}

void frmCartasProrrogação::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    letters::showLetterMenu();
}

void frmCartasProrrogação::listWindow()
{
    // The query uses the stored range, not the pickers, which may hold dates not yet accepted.
    const letters::PaymentList list = letters::paymentList(m_from, m_to);
    CartasProrrogação.setRecordSource(list.sql, list.params);
    // Each fee is listed with the date and text its register shows, its
    // process's base read as the row is (a list read again after a restore
    // keeps nothing of the old back-end).
    CartasProrrogação.setRowCompletion([this](const QStringList& fields, QVariantList& values) {
        letters::ShownPayments(*G.BackEndDatabase).complete(fields, values);
    });
    try {
        CartasProrrogação.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, ProrrogacaoTitle);
    }
    // Runs even when the refresh failed, so the details follow whatever the grid shows.
    showCurrentRow();
}

bool frmCartasProrrogação::OK_Click()
{
    // Returns whether the new range was accepted.
    return acceptWindow(true);
}

bool frmCartasProrrogação::acceptWindow(bool moveFocus)
{
    // Shows the message and moves focus to the picker at fault only when moveFocus is set; it
    // always returns false.
    const auto refuse = [&](const QString& text, ui::DateBox* box) {
        ui::msgBox(text, ui::Buttons::Ok, ui::Icon::Critical, DatesTitle);
        if (moveFocus)
            box->takeFocus();
        return false;
    };
    if (!DataInic->date().isValid())
        return refuse(QStringLiteral("Data Inicial inválida !"), DataInic);
    if (!DataFinal->date().isValid())
        return refuse(QStringLiteral("Data Final inválida !"), DataFinal);
    // Equal dates pass, listing a single day.
    if (DataInic->date() > DataFinal->date())
        return refuse(QStringLiteral("Data Final menor que Data Inicial"), DataFinal);
    // The payments listed until now take the mark "Emite todas as cartas" says.
    try {
        // The mark covers m_from..m_to, the range listed until now, before it is replaced. A
        // database error is reported, but the new range is still taken and listed.
        letters::setPaymentMarks(*G.BackEndDatabase, m_from, m_to,
                                 EmiteTodas->value() == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, ProrrogacaoTitle);
    }
    m_from = DataInic->date();
    m_to = DataFinal->date();
    listWindow();
    if (moveFocus)
        GridCartasProrrogação->takeFocus();
    return true;
}

void frmCartasProrrogação::showCurrentRow()
{
    // Column 1 holds the process number; an empty value means the list has no current row.
    const QString processo = GridCartasProrrogação->columnText(1);
    if (processo.isEmpty()) {
        // An empty list: nothing of the previous process stays.
        for (ui::TextBox* box : {Processo, Depósito, Concessão, Exame, Publicação, Vigência, Cliente, Titular})
            box->clear();
        letters::setQuietly(EmiteCarta, 0, m_showing);
        ProcDesat->setValue(0);
        return;
    }
    Processo->setText(processo);
    // Here the box is ticked only for an exact "S"; any other mark, empty included, shows
    // unticked.
    letters::setQuietly(EmiteCarta, GridCartasProrrogação->columnText(MarkCol) == u"S" ? 1 : 0, m_showing);
    letters::PaymentDetails d;
    try {
        // On a database error d keeps its default-constructed values, and those fill the boxes
        // below.
        d = letters::paymentDetails(*G.BackEndDatabase, processo);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, ProrrogacaoTitle);
    }
    ProcDesat->setValue(d.deactivated ? 1 : 0);
    Depósito->setText(FormatDateText(d.filed));
    Concessão->setText(FormatDateText(d.granted));
    Vigência->setText(FormatDateText(d.validity));
    Publicação->setText(FormatDateText(d.published));
    Exame->setText(FormatDateText(d.exam));
    Cliente->setText(d.clientName);
    Titular->setText(d.holderName);
}

void frmCartasProrrogação::EmiteCarta_Click()
{
    if (letters::flagClickIgnored(EmiteCarta, Processo->text(), m_showing))
        return;
    const QString mark = GridCartasProrrogação->columnText(MarkCol);
    const bool ticked = EmiteCarta->value() == 1;
    // A store happens only when the box and the mark disagree. With an empty mark, unticked
    // matches and nothing happens, while ticked stores "S" and passes the old empty mark to
    // writePaymentMark.
    if (ticked == (mark == u"S"))
        return;
    const QVariant bookmark = GridCartasProrrogação->bookmark();
    const qint64 codigo = GridCartasProrrogação->columnValue(ProrrogacaoCodigoCol).toLongLong();
    const QString stored = ticked ? QStringLiteral("S") : QStringLiteral("N");
    letters::storeFlagTelling(
        [&] { return letters::writePaymentMark(*G.BackEndDatabase, codigo, mark, stored); }, CartasProrrogação,
        bookmark, ProrrogacaoTitle);
    showCurrentRow();
    GridCartasProrrogação->takeFocus();
}

void frmCartasProrrogação::SelecArq_Click()
{
    const QString chosen =
        word::chooseLetterModel(QStringLiteral("Selecione o Modêlo de Carta de Pagamento a ser gerado"));
    if (!chosen.isEmpty())
        NomeArq->setText(chosen);
}

void frmCartasProrrogação::GravarArquivo_Click()
{
    // The path is set before the checks, so dataFilePath() reports it even when generation stops
    // early.
    m_dataFile = word::mergeDataFilePath(G.programFolder(), QStringLiteral("CartasPagamento.txt"));
    const std::pair<bool, const char*> blanks[] = {
        {DataInic->isEmpty(), "Data Inicial não pode ficar em branco ! "},
        {DataFinal->isEmpty(), "Data Final não pode ficar em branco ! "},
        {NomeArq->text().isEmpty(), "Nome do Arquivo não pode ficar em branco ! "}};
    // The checks run in order and only the first blank one is reported; for example, with both
    // dates and the model blank, only the initial date is named.
    for (const auto& [blank, text] : blanks) {
        if (blank) {
            ui::msgBox(QString::fromUtf8(text), ui::Buttons::Ok, ui::Icon::Critical, ProrrogacaoTitle);
            return;
        }
    }
    if (!letters::replaceDataFileAsked(m_dataFile, ProrrogacaoTitle))
        return;
    const std::optional<letters::RunResult> ran =
        letters::runTelling(
            [&](const letters::RunProgress& progress) {
                // The run covers m_from..m_to, the listed range, even if the pickers were changed
                // without being accepted.
                return letters::runPaymentLetters(*G.BackEndDatabase, m_from, m_to, ui::today(), m_dataFile, progress);
            },
            ProrrogacaoTitle);
    if (!ran)
        return;
    const letters::RunResult run = *ran;
    // NoRows and NoneFlagged get separate messages and stop here; every other status goes on to
    // open the model.
    if (run.status == letters::RunStatus::NoRows) {
        ui::msgBox(QStringLiteral("Não existem pagamentos no intervalo de datas pedido ! "), ui::Buttons::Ok,
                   ui::Icon::Critical, ProrrogacaoTitle);
        return;
    }
    if (run.status == letters::RunStatus::NoneFlagged) {
        ui::msgBox(QStringLiteral("Nenhuma carta selecionada para impressão ! "), ui::Buttons::Ok,
                   ui::Icon::Critical, ProrrogacaoTitle);
        return;
    }
    if (letters::openLetterModel(G, m_dataFile, NomeArq->text(), ProrrogacaoTitle))
        letters::tellGenerated(ProrrogacaoTitle);
    // Lists the range again whether or not the model opened, so the grid shows the rows as the run
    // left them.
    listWindow();
    GridCartasProrrogação->takeFocus();
}

} // namespace orv
