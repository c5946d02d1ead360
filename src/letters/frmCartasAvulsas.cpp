/*
 * A window for free letters. The user picks a process, types a letter code, four text fields and
 * an office, and adds or removes that process's row in the CartasAvulsas table or clears the
 * table. Each change is made through the letters functions and followed by re-reading the grid.
 * Loading a process fills the boxes from its stored row, if it has one. Generating needs a chosen
 * model first. It deletes an earlier data file once the user agrees, writes every free-letter
 * record comma-separated, then runs the word step on the chosen model. The three lists are opened
 * only in onLoad.
 */
#include "letters/frmCartasAvulsas.h"

#include "letters/FreeLetters.h"
#include "letters/LetterWindow.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Services.h"
#include "platform/word/WordStepUi.h"
#include "registers/parties/AuxiliaryWindows.h"
#include "startup/Globals.h"
#include "startup/TypeAheadFind.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

namespace {
// The title of this window's general messages; including, excluding and clearing use their own
// titles.
const QString AvulsasTitle = QStringLiteral("Cartas Avulsas");
} // namespace

// G keeps the globals by reference; the back-end database is read through it each time it is
// needed.
frmCartasAvulsas::frmCartasAvulsas(Globals& globals, QWidget* parent)
    : ui::Form(QStringLiteral("frmCartasAvulsas"), parent), G(globals)
{
    const ui::FormFrame frame = ui::applyDialogLook(this, letters::letterWindowCaption(),
                                                    QStringLiteral("Geração de Arquivo para Cartas Avulsas"),
                                                    QStringLiteral("Escritório"), globals.OfficeName);
    Label1 = frame.heading;
    Escritório = frame.office;
    auto* layout = new QVBoxLayout(frame.panel);

    // Unlike letters::addModelRow, the generate button here reads "Gerar Carta(s)" and Sair shares
    // the row.
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("Nome do Arquivo a ser gravado :"), frame.panel));
    NomeArq = new ui::TextBox(QStringLiteral("NomeArq"), frame.panel);
    NomeArq->setEnabled(false);
    NomeArq->setReadOnly(true);
    QFont bold = NomeArq->font();
    bold.setBold(true);
    NomeArq->setFont(bold);
    fileRow->addWidget(NomeArq, 1);
    SelecArq = letters::pictureButton("SelecArq", QStringLiteral("Selecionar Arquivo"), QStyle::SP_DialogOpenButton,
                                      frame.panel);
    GravarArquivo =
        letters::pictureButton("GravarArquivo", QStringLiteral("Gerar Carta(s)"), QStyle::SP_FileIcon, frame.panel);
    Sair = exitButton(frame.panel);
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* b : {static_cast<QWidget*>(SelecArq), static_cast<QWidget*>(GravarArquivo), static_cast<QWidget*>(Sair)})
        fileRow->addWidget(b);
    layout->addLayout(fileRow);

    layout->addWidget(new QLabel(QStringLiteral("Registros existentes :"), frame.panel));
    GridCartasAvulsas = new ui::DataGrid(QStringLiteral("GridCartasAvulsas"), frame.panel);
    GridCartasAvulsas->setDataSource(&CartasAvulsas);
    GridCartasAvulsas->setColumns({{QStringLiteral("Processo"), QStringLiteral("Processo")},
                                   {QStringLiteral("Cliente"), QStringLiteral("NomeCliente")}});
    // Rows are never added or edited in the grid; they come only through Incluir Processo, while
    // deleting is allowed.
    GridCartasAvulsas->setAllowAddNew(false);
    GridCartasAvulsas->setAllowUpdate(false);
    GridCartasAvulsas->setAllowDelete(true);
    layout->addWidget(GridCartasAvulsas, 1);

    auto* panel = new QGroupBox(frame.panel);
    auto* panelLayout = new QHBoxLayout(panel);
    auto* fields = new QFormLayout;
    // The combo lists and binds the same column, so its text is the process number itself.
    Selec_Processo = letters::boundCombo(QStringLiteral("Selec_Processo"), &Processos,
                                         QStringLiteral("Num_Patente_Desenho"), QStringLiteral("Num_Patente_Desenho"),
                                         panel);
    auto* processLabel = new QLabel(QStringLiteral("Processo :"), panel);
    processLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    fields->addRow(processLabel, Selec_Processo);
    CodCarta = new ui::TextBox(QStringLiteral("CodCarta"), panel);
    CodCarta->setMaxLength(5);
    fields->addRow(QStringLiteral("Código Carta :"), CodCarta);
    Cliente = new ui::TextBox(QStringLiteral("Cliente"), panel);
    Cliente->setEnabled(false);
    fields->addRow(QStringLiteral("Cliente :"), Cliente);
    // Shows the office name but binds its code.
    Advogado = letters::boundCombo(QStringLiteral("Advogado"), &Advogados, QStringLiteral("Nome_Advogado"),
                                   QStringLiteral("Código_Advogado"), panel);
    Advogado->setToolTip(QStringLiteral("Aperte ESC ou DEL para limpar este campo"));
    fields->addRow(QStringLiteral("Escritório :"), Advogado);
    // Pointers to the members let one loop create Campo1 to Campo4, each with a 50-character limit
    // and the label "Campo n :".
    ui::TextBox** campos[] = {&Campo1, &Campo2, &Campo3, &Campo4};
    for (int i = 0; i < 4; ++i) {
        *campos[i] = new ui::TextBox(QStringLiteral("Campo%1").arg(i + 1), panel);
        (*campos[i])->setMaxLength(50);
        fields->addRow(QStringLiteral("Campo %1 :").arg(i + 1), *campos[i]);
    }
    panelLayout->addLayout(fields, 1);
    auto* actions = new QVBoxLayout;
    LimparArq = new QPushButton(QStringLiteral("Limpar Arquivo"), panel);
    LimparArq->setObjectName(QStringLiteral("LimparArq"));
    Incluir = new QPushButton(QStringLiteral("Incluir Processo"), panel);
    Incluir->setObjectName(QStringLiteral("Incluir"));
    Excluir = new QPushButton(QStringLiteral("Excluir Processo"), panel);
    Excluir->setObjectName(QStringLiteral("Excluir"));
    for (QPushButton* b : {LimparArq, Incluir, Excluir})
        actions->addWidget(b);
    actions->addStretch();
    panelLayout->addLayout(actions);
    layout->addWidget(panel);

    // The process: type-ahead over the process index; Enter, a pick that
    // changed the process, or leaving the combo loads it.
    TypeAheadSetup typeAhead;
    // The criterion's field name matches the alias given in the query below, and fieldIndex 0 is
    // that single column.
    typeAhead.criterion = QStringLiteral("Num_Patente_Desenho like ?");
    typeAhead.fieldIndex = 0;
    typeAhead.openList = [this] {
        return db::Recordset(*G.BackEndDatabase,
                             QStringLiteral("SELECT num_patente_desenho AS Num_Patente_Desenho FROM PatentesDesenhos"));
    };
    typeAhead.onEnter = [this] { loadProcess(); };
    wireTypeAhead(Selec_Processo, G.TypeAheadBuffer, typeAhead);
    // cancel is left alone, so leaving the combo always loads the process and never holds the
    // focus.
    connect(Selec_Processo, &ui::DataCombo::validate, this, [this](bool&) { loadProcess(); });
    // The text at mouse-down is kept so that a pick leaving the same process does not load it
    // again and overwrite the boxes.
    connect(Selec_Processo, &ui::DataCombo::mouseDown, this, [this] { m_textAtMouseDown = Selec_Processo->text(); });
    connect(Selec_Processo, &ui::DataCombo::picked, this, [this] {
        if (Selec_Processo->text() != m_textAtMouseDown)
            loadProcess();
    });

    connect(SelecArq, &QAbstractButton::clicked, this, [this] { SelecArq_Click(); });
    connect(GravarArquivo, &QAbstractButton::clicked, this, [this] { GravarArquivo_Click(); });
    connect(Sair, &QAbstractButton::clicked, this, [this] { unload(); });
    connect(Incluir, &QAbstractButton::clicked, this, [this] { Incluir_Click(); });
    connect(Excluir, &QAbstractButton::clicked, this, [this] { Excluir_Click(); });
    connect(LimparArq, &QAbstractButton::clicked, this, [this] { LimparArq_Click(); });
}

void frmCartasAvulsas::onLoad()
{
    Escritório->setText(ui::officeNameText(G.OfficeName));
    // A failure on one list is told and stops the lists after it.
    letters::openLists(G,
                       {{&CartasAvulsas, QStringLiteral("SELECT * FROM CartasAvulsas")},
                        {&Processos, QStringLiteral("SELECT * FROM PatentesDesenhos")},
                        {&Advogados, QStringLiteral("QryEscritorios")}},
                       AvulsasTitle);
}

void frmCartasAvulsas::onUnload(bool& cancel)
{
    // cancel is never set, so the window always closes and the letters menu is shown again.
    Q_UNUSED(cancel)
    letters::showLetterMenu();
}

void frmCartasAvulsas::refreshList()
{
    try {
        // Only the grid's list is read again; the process and office lists are not.
        CartasAvulsas.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, AvulsasTitle);
    }
}

void frmCartasAvulsas::loadProcess()
{
    letters::ProcessChoice choice;
    // After a database failure the code goes on with the ProcessChoice as it was
    // default-constructed.
    try {
        choice = letters::chooseProcess(*G.BackEndDatabase, Selec_Processo->text());
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, AvulsasTitle);
    }
    Cliente->setText(choice.clientName);
    // A process without a row keeps what the boxes hold, so the texts of
    // one letter carry over to the next process.
    if (choice.hasRow) {
        ui::TextBox* campos[] = {Campo1, Campo2, Campo3, Campo4};
        for (int i = 0; i < 4; ++i)
            campos[i]->setText(choice.campos[i]);
        Advogado->setText(choice.escritório);
    }
    // The letter code is the next box to type after a process is loaded.
    CodCarta->setFocus(Qt::OtherFocusReason);
}

void frmCartasAvulsas::Incluir_Click()
{
    const QString processo = Selec_Processo->text();
    // No process chosen: nothing is done and nothing is told.
    if (processo.isEmpty())
        return;
    const QString title = QStringLiteral("Inclusão Processo");
    letters::FreeLetterInput input;
    input.processo = processo;
    input.codCarta = CodCarta->text();
    input.campos[0] = Campo1->text();
    input.campos[1] = Campo2->text();
    input.campos[2] = Campo3->text();
    input.campos[3] = Campo4->text();
    input.escritório = Advogado->text();
    input.today = ui::today();
    try {
        letters::includeFreeLetter(*G.BackEndDatabase, input);
    } catch (const letters::FreeLetterError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, title);
        return;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("O processo não foi incluído.\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, title);
        return;
    }
    ui::msgBox(QStringLiteral("Processo incluído com sucesso !"), ui::Buttons::Ok, ui::Icon::Information, title);
    refreshList();
}

void frmCartasAvulsas::Excluir_Click()
{
    const QString processo = Selec_Processo->text();
    if (processo.isEmpty())
        return;
    const QString title = QStringLiteral("Exclusão Processo");
    try {
        // A false result ends the click with no message and no refresh.
        if (!letters::deleteFreeLetter(*G.BackEndDatabase, processo))
            return;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("O processo não foi excluído.\n") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, title);
        return;
    }
    ui::msgBox(QStringLiteral("Processo %1 excluído do arquivo de cartas avulsas !").arg(processo), ui::Buttons::Ok,
               ui::Icon::Information, title);
    refreshList();
    // The focus goes back to the process combo for the next entry.
    Selec_Processo->takeFocus();
}

void frmCartasAvulsas::LimparArq_Click()
{
    // Anything but Ok leaves the table as it is.
    if (ui::msgBox(QStringLiteral("Limpa arquivo de cartas avulsas ?"), ui::Buttons::OkCancel, ui::Icon::None,
                   QStringLiteral("Limpar Arquivo")) != ui::Answer::Ok)
        return;
    try {
        letters::clearFreeLetters(*G.BackEndDatabase);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Limpar Arquivo"));
        return;
    }
    // A cleared table is shown by re-reading the grid; no success message is given.
    refreshList();
    Selec_Processo->takeFocus();
}

void frmCartasAvulsas::SelecArq_Click()
{
    const QString chosen = word::chooseLetterModel(QStringLiteral("Selecione o Modêlo de Carta Avulsa a ser gerado"));
    // A cancelled dialog leaves the model chosen before.
    if (!chosen.isEmpty())
        NomeArq->setText(chosen);
}

void frmCartasAvulsas::GravarArquivo_Click()
{
    // The data file is always "CartasAvulsas.txt" in the program folder, worked out again on each
    // click.
    m_dataFile = word::mergeDataFilePath(G.programFolder(), QStringLiteral("CartasAvulsas.txt"));
    // Without a model nothing is checked, deleted or written.
    if (NomeArq->text().isEmpty()) {
        ui::msgBox(QStringLiteral("Nome da Carta Modêlo não pode ficar em branco ! "), ui::Buttons::Ok,
                   ui::Icon::Critical, AvulsasTitle);
        return;
    }
    // An existing data file must be deleted with the user's consent before any record is read;
    // declining or a failed deletion ends the click.
    if (QFile::exists(m_dataFile)) {
        if (ui::msgBox(QStringLiteral("Arquivo com os dados das cartas já existente ! Pode apagar os dados atuais ?"),
                       ui::Buttons::OkCancel, ui::Icon::None, AvulsasTitle) != ui::Answer::Ok)
            return;
        if (!word::deleteDataFileTelling(m_dataFile, AvulsasTitle))
            return;
    }
    {
        // The busy state covers reading, writing and the word step, and it ends before the success
        // message.
        ui::BusyScope busy;
        std::vector<QStringList> records;
        try {
            records = letters::freeLetterRecords(*G.BackEndDatabase);
        } catch (const db::DbError& e) {
            ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, AvulsasTitle);
            return;
        }
        // With no records, no data file is written and the word step is not run.
        if (records.empty()) {
            ui::msgBox(QStringLiteral("Nenhuma carta selecionada para impressão ! "), ui::Buttons::Ok,
                       ui::Icon::Critical, AvulsasTitle);
            return;
        }
        // The comma-separated file takes the header of freeLettersHeader and one line per record;
        // a failed write is told by the helper.
        if (!word::writeDataFileTelling(m_dataFile, word::Separator::Comma, letters::freeLettersHeader(), records,
                                        AvulsasTitle))
            return;
        word::MergeTemplateRequest request;
        request.dataFilePath = m_dataFile;
        request.separator = word::Separator::Comma;
        request.chosenModel = NomeArq->text();
        if (!word::runWordStep(G.IniFilePath, request, AvulsasTitle))
            return;
    }
    // Success is told only after the word step returned true.
    letters::tellGenerated(AvulsasTitle);
}

} // namespace orv
