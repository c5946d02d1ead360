/*
 * Builds the dispatch-letter window for one gazette issue. The issue number typed in NumRPI
 * selects, through listIssue, the rows that the read-only grid shows from CartasDespacho. Each
 * change of row calls showCurrentRow, which copies the grid's columns into the locked boxes and
 * reads the client, holder, action, deadline and publication from the back-end. Ticking EmiteCarta
 * writes the row's S/N flag by its Codigo and then shows the row again. Generating needs an issue
 * number and a chosen model, asks before replacing the data file, runs the letter run with
 * progress and opens the model. onLoad must set the database before the first listing.
 */
#include "letters/frmCartasDespacho.h"

#include "letters/LetterRuns.h"
#include "letters/LetterWindow.h"
#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/text/FieldText.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"
#include "platform/word/WordStepUi.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {
const QString DespachoTitle = QStringLiteral("Cartas Despacho");
// Grid column indices, counted from 0 in the setColumns list below: FlagCol is "Emite_Carta" and
// DespachoCodigoCol is "Codigo". Reordering the columns means changing these and the literal
// indices in showCurrentRow.
constexpr int FlagCol = 4;
constexpr int DespachoCodigoCol = 10;

} // namespace

frmCartasDespacho::frmCartasDespacho(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmCartasDespacho"), parent), G(globals)
{
    const ui::FormFrame frame = ui::applyDialogLook(this, letters::letterWindowCaption(),
                                                    QStringLiteral("Geração de Arquivo para Cartas Despacho"),
                                                    QStringLiteral("Label12"), globals.OfficeName);
    Label1 = frame.heading;
    Label12 = frame.office;
    auto* layout = new QVBoxLayout(frame.panel);

    auto* issueRow = new QHBoxLayout;
    issueRow->addWidget(new QLabel(QStringLiteral("Número da RPI :"), frame.panel));
    NumRPI = new ui::TextBox(QStringLiteral("NumRPI"), frame.panel);
    NumRPI->setMaxLength(4);
    NumRPI->setAlignment(Qt::AlignCenter);
    NumRPI->setFixedWidth(70);
    issueRow->addWidget(NumRPI);
    OK = letters::pictureButton("OK", QStringLiteral("Entrar Dados"), QStyle::SP_DialogApplyButton, frame.panel);
    issueRow->addWidget(OK);
    issueRow->addStretch();
    Sair = exitButton(frame.panel);
    issueRow->addWidget(Sair);
    layout->addLayout(issueRow);

    const letters::ModelRow model = letters::addModelRow(layout, frame.panel);
    NomeArq = model.name;
    SelecArq = model.choose;
    GravarArquivo = model.generate;

    GridCartasDespacho = new ui::DataGrid(QStringLiteral("GridCartasDespacho"), frame.panel);
    GridCartasDespacho->setDataSource(&CartasDespacho);
    using Kind = ui::GridColumn::Kind;
    GridCartasDespacho->setColumns({{QStringLiteral("Processo"), QStringLiteral("Num_Processo")},
                                    {QStringLiteral("RPI"), QStringLiteral("Num_RPI")},
                                    {QStringLiteral("Data      "), QStringLiteral("Data_RPI"), false, Kind::Date},
                                    {QStringLiteral("Despacho"), QStringLiteral("Despacho")},
                                    {QStringLiteral("Emite Carta"), QStringLiteral("Emite_Carta")},
                                    {QStringLiteral("Carta Emitida"), QStringLiteral("Carta_Emitida")},
                                    {QStringLiteral("Data Emissão  "), QStringLiteral("Data_Emitida"), false, Kind::Date},
                                    {QStringLiteral("Providência"), QStringLiteral("Providência")},
                                    {QStringLiteral("Data_Providência"), QStringLiteral("Data_Providência"), false,
                                     Kind::Date},
                                    {QStringLiteral("Complemento_Despacho"), QStringLiteral("Complemento_Despacho")},
                                    {QStringLiteral("Codigo"), QStringLiteral("Codigo"), true}});
    // The grid edits nothing itself; a flag changes only through EmiteCarta_Click, which writes to
    // the database.
    GridCartasDespacho->setAllowAddNew(false);
    GridCartasDespacho->setAllowUpdate(false);
    GridCartasDespacho->setAllowDelete(false);
    layout->addWidget(GridCartasDespacho, 1);

    auto* details = new QGroupBox(QStringLiteral("Dados do Processo :"), frame.panel);
    auto* form = new QFormLayout(details);
    Processo = letters::lockedBox("Processo", details);
    RPI = letters::lockedBox("RPI", details);
    dataRPI = letters::lockedBox("dataRPI", details);
    Despacho = letters::lockedBox("Despacho", details);
    EmiteCarta = new ui::CheckBox(QStringLiteral("EmiteCarta"), QStringLiteral("Emite carta"), details);
    EmiteCarta->setStyleSheet(QStringLiteral("color: red;"));
    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(Processo);
    itemRow->addWidget(new QLabel(QStringLiteral("RPI :"), details));
    itemRow->addWidget(RPI);
    itemRow->addWidget(new QLabel(QStringLiteral("Data da RPI :"), details));
    itemRow->addWidget(dataRPI);
    itemRow->addWidget(new QLabel(QStringLiteral("Despacho :"), details));
    itemRow->addWidget(Despacho);
    itemRow->addWidget(EmiteCarta);
    form->addRow(QStringLiteral("Processo :"), itemRow);
    Cliente = letters::lockedBox("Cliente", details);
    form->addRow(QStringLiteral("Cliente :"), Cliente);
    Titular = letters::lockedBox("Titular", details);
    form->addRow(QStringLiteral("Titular :"), Titular);
    Providência = letters::lockedBox("Providência", details);
    Prazo = letters::lockedBox("Prazo", details);
    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(Providência, 1);
    actionRow->addWidget(new QLabel(QStringLiteral("Prazo :"), details));
    actionRow->addWidget(Prazo);
    form->addRow(QStringLiteral("Providência :"), actionRow);
    Publicação = new ui::MultiLineTextBox(QStringLiteral("Publicação"), details);
    Publicação->setReadOnly(true);
    Publicação->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A few lines of the publication, scrolled in its box, leave the grid
    // its room within a small screen.
    Publicação->setFixedHeight(ui::twips(1500));
    form->addRow(QStringLiteral("Cópia da Publicação :"), Publicação);
    layout->addWidget(details);

    // Enter lists the typed issue only when the box holds text; Delete or Escape empties the box.
    connect(NumRPI, &ui::TextBox::keyUp, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == ui::key::Enter && !NumRPI->text().isEmpty())
            OK_Click();
        else if (key == ui::key::Delete || key == ui::key::Escape)
            NumRPI->clear();
    });
    // Leaving the box also lists the issue. Focus stays only when the text, as OK_Click has
    // rewritten it, reads "0000".
    connect(NumRPI, &ui::TextBox::validate, this, [this](bool& cancel) {
        OK_Click();
        cancel = NumRPI->text() == u"0000";
    });
    connect(OK, &QAbstractButton::clicked, this, [this] { OK_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
    connect(SelecArq, &QAbstractButton::clicked, this, [this] { SelecArq_Click(); });
    connect(GravarArquivo, &QAbstractButton::clicked, this, [this] { GravarArquivo_Click(); });
    // Only a move to another row refills the details; a column move within the same row does not
    // query again.
    connect(GridCartasDespacho, &ui::DataGrid::rowColChange, this, [this](const QVariant& lastBookmark, int) {
        if (lastBookmark != GridCartasDespacho->bookmark())
            showCurrentRow();
    });
    connect(EmiteCarta, &ui::CheckBox::clickEvent, this, [this] { EmiteCarta_Click(); });
}

void frmCartasDespacho::onLoad()
{
    Label12->setText(ui::officeNameText(G.OfficeName));
    // The data control needs its database before listIssue refreshes it below.
    CartasDespacho.setDatabase(G.BackEndDatabase.get());
    try {
        // If reading the last issue fails, the message is shown and the box keeps its text;
        // listIssue still runs with whatever number that text gives.
        NumRPI->setText(letters::lastIssueNumber(*G.BackEndDatabase));
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, DespachoTitle);
    }
    listIssue(TextToNumberOrZero(NumRPI->text()).toInt());
}

void frmCartasDespacho::onUnload(bool& cancel)
{
    Q_UNUSED(cancel)
    letters::showLetterMenu();
}

void frmCartasDespacho::listIssue(int number)
{
    // The issue number is the single parameter of the dispatch list query.
    CartasDespacho.setRecordSource(letters::dispatchListSql(), {number});
    try {
        CartasDespacho.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, DespachoTitle);
    }
    // Runs even when the refresh failed, so the details always follow what the grid shows.
    showCurrentRow();
}

void frmCartasDespacho::OK_Click()
{
    if (NumRPI->text().isEmpty())
        return;
    // The typed text is rewritten by issueNumberText. A result of "0000" is selected for retyping
    // and leaves the current list in place.
    NumRPI->setText(letters::issueNumberText(NumRPI->text()));
    if (NumRPI->text() == u"0000") {
        NumRPI->selectAll();
        return;
    }
    listIssue(NumRPI->text().toInt());
    GridCartasDespacho->takeFocus();
}

void frmCartasDespacho::showCurrentRow()
{
    // An empty process in column 0 means there is no current row. In that case the box is
    // unticked, no details are read, and d stays default-constructed, so the detail boxes are
    // emptied.
    const QString processo = GridCartasDespacho->columnText(0);
    Processo->setText(processo);
    RPI->setText(GridCartasDespacho->columnText(1));
    dataRPI->setText(GridCartasDespacho->columnText(2));
    Despacho->setText(GridCartasDespacho->columnText(3));
    // The box is ticked for any flag other than "N". m_showing is also read by flagClickIgnored,
    // so setting the box from the row is not stored as a user's click.
    letters::setQuietly(EmiteCarta, !processo.isEmpty() && GridCartasDespacho->columnText(FlagCol) != u"N" ? 1 : 0,
                        m_showing);
    letters::DispatchDetails d;
    if (!processo.isEmpty()) {
        try {
            // Column 1 is passed as its raw value and the dispatch as the text just shown. On a
            // database error d keeps its defaults and the boxes below are emptied.
            d = letters::dispatchDetails(*G.BackEndDatabase, processo, GridCartasDespacho->columnValue(1),
                                         Despacho->text());
        } catch (const db::DbError& e) {
            ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, DespachoTitle);
        }
    }
    Cliente->setText(d.clientName);
    Titular->setText(d.holderName);
    Providência->setText(d.providência);
    Prazo->setText(FormatDateText(d.prazo));
    Publicação->setText(d.publicação);
}

void frmCartasDespacho::EmiteCarta_Click()
{
    if (letters::flagClickIgnored(EmiteCarta, Processo->text(), m_showing))
        return;
    // A store happens only when the box and the flag disagree: ticked on "N" stores "S", unticked
    // on "S" stores "N". Any other flag does nothing; for example, an empty flag shows ticked (not
    // "N"), and unticking it leaves nothing to store because it is not "S".
    const QString flag = GridCartasDespacho->columnText(FlagCol);
    const bool ticked = EmiteCarta->value() == 1;
    if (!((ticked && flag == u"N") || (!ticked && flag == u"S")))
        return;
    // The row's bookmark is handed to storeFlagTelling with the data control, together with the
    // old flag and the new value for writeDispatchFlag.
    const QVariant bookmark = GridCartasDespacho->bookmark();
    const qint64 codigo = GridCartasDespacho->columnValue(DespachoCodigoCol).toLongLong();
    const QString stored = ticked ? QStringLiteral("S") : QStringLiteral("N");
    letters::storeFlagTelling(
        [&] { return letters::writeDispatchFlag(*G.BackEndDatabase, codigo, flag, stored); }, CartasDespacho,
        bookmark, DespachoTitle);
    // Shows the row again so the box and details reflect what was stored.
    showCurrentRow();
    GridCartasDespacho->takeFocus();
}

void frmCartasDespacho::SelecArq_Click()
{
    const QString chosen =
        word::chooseLetterModel(QStringLiteral("Selecione o Modêlo de Carta de Despacho a ser gerado"));
    // A cancelled dialog leaves the model chosen before.
    if (!chosen.isEmpty())
        NomeArq->setText(chosen);
}

void frmCartasDespacho::GravarArquivo_Click()
{
    // The path is set before any check, so dataFilePath() reports it even when generation stops
    // early.
    m_dataFile = word::mergeDataFilePath(G.programFolder(), QStringLiteral("CartasDespacho.txt"));
    if (NumRPI->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Número da revista não pode ficar em branco ! "), ui::Buttons::Ok,
                   ui::Icon::Critical, DespachoTitle);
        return;
    }
    if (NomeArq->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Nome do Arquivo não pode ficar em branco ! "), ui::Buttons::Ok, ui::Icon::Critical,
                   DespachoTitle);
        return;
    }
    // Stops when the user declines to replace an existing data file.
    if (!letters::replaceDataFileAsked(m_dataFile, DespachoTitle))
        return;
    const int issue = TextToNumberOrZero(NumRPI->text()).toInt();
    const std::optional<letters::RunResult> ran =
        letters::runTelling(
            [&](const letters::RunProgress& progress) {
                return letters::runDispatchLetters(*G.BackEndDatabase, issue, ui::today(), m_dataFile, progress);
            },
            DespachoTitle);
    // An empty result ends the method here with no further message from it.
    if (!ran)
        return;
    const letters::RunResult run = *ran;
    // Any status other than Generated reports that no letter was selected. Only NoRows also lists
    // the issue again and reruns OK_Click.
    if (run.status != letters::RunStatus::Generated) {
        ui::msgBox(QStringLiteral("Nenhuma carta selecionada para impressão ! "), ui::Buttons::Ok,
                   ui::Icon::Critical, DespachoTitle);
        if (run.status == letters::RunStatus::NoRows) {
            listIssue(issue);
            OK_Click();
        }
        return;
    }
    // The "generated" message appears only when the model opened.
    if (letters::openLetterModel(G, m_dataFile, NomeArq->text(), DespachoTitle))
        letters::tellGenerated(DespachoTitle);
}

} // namespace orv
