/*
 * Builds the design transfer or name/address change petition window on the shared RequestWindow
 * base. transferSpec hands the base the shared table, the list query, the messages, the output
 * files and the print columns, and the constructor then calls build(). The buildPages override
 * lays out the general tab and the documents tab it is handed. On the general tab a process is
 * picked from the Patentes list, and that pick calls BuscaProcessoDesenho; the tab also holds the
 * interested party and assignor blocks. setUpAtLoad binds and loads that list and sets defaults,
 * and clearDefaults restores them. extraSaveChecks, fieldsNotWritten and requestShown tune saving
 * and display so that an unmarked document shows and writes no sheet count.
 */
#include "inpi/design_transfer_copies/frmPeticaoTransfDesenho2010.h"

#include "inpi/design_deposit_petition/DesignProcessLookup.h"
#include "inpi/design_deposit_petition/DesignProcessPicker.h"
#include "inpi/design_transfer_copies/DesignSharedRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "inpi/request_forms/RequestSheets.h"
#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {

// Used both as the spec's save title and as the title of the blank-title message in
// extraSaveChecks, so the two stay alike.
const QString SaveTitle = QStringLiteral("Petição Transf/Alter de Nome ou Endereço Desenho");

// Starts from the common design frame spec and then adds the tabs, the required assignor name, the
// delete and print messages, and the print columns.
inpi::RequestWindowSpec transferSpec()
{
    // The list query keeps only rows whose PatenteDesenho is nonzero, so patent petitions in the
    // same table stay hidden; Imprime shows Selecionaimp as SIM or NÃO.
    inpi::RequestWindowSpec s = inpi::designFrameSpec(
        {QStringLiteral("frmPetiçãoTransfDesenho2010"),
         QStringLiteral("Petição - Transf/Alt de Nome ou Endereço Desenho"),
         inpi::designTransferTable(),
         QStringLiteral("(SELECT NumProcesso, IIf(Selecionaimp, 'SIM', 'NÃO') AS Imprime "
                        "FROM PedidoPetiçãoTransferência WHERE PatenteDesenho <> 0 ORDER BY NumProcesso)"),
         SaveTitle,
         QStringLiteral("Salvar Petição?"),
         QStringLiteral("Petição Transf/Alt de Nome ou Endereço de Desenho"),
         QStringLiteral("PetiçãoTransfDesenho2010.txt"),
         QStringLiteral("PetiçãoTransfDesenho2010.dot")});
    // The order of these captions matches pages[0] and pages[1] in buildPages.
    s.tabs = {QStringLiteral("Dados Gerais"), QStringLiteral("&Documentos Anexados")};
    // Pairs the NomeCedente field with the message shown when it is blank.
    s.required.push_back({QStringLiteral("NomeCedente"), QStringLiteral(" Nome do Cedente não pode ficar em branco ! ")});
    s.deleteNotSelectedMessage = QStringLiteral("Selecione Petição a ser excluída !");
    s.deleteQuestion = QStringLiteral("Exclui Petição? ");
    s.deletedMessage = QStringLiteral("Petição excluída com sucesso !");
    s.nothingToPrintMessage = QStringLiteral("Não existem petições para impressão ! ");
    // A count that is no number adds nothing and is stored as its leading number.
    s.countCheck = false;
    // The print columns come from the shared design transfer set rather than from this window.
    s.printColumns = inpi::designTransferPrintColumns();
    return s;
}

// The boxes of a block share its width (the captions keep theirs), and its
// lines stand close, so that both tabs fit a screen of 768 lines.
void tightenBlock(QGridLayout* grid)
{
    // Odd columns 1, 3, 5 and 7 get stretch 1 while even columns get none, so in a row with a
    // caption at 0 and a box at 1, only the box widens.
    for (int column = 1; column < 8; column += 2)
        grid->setColumnStretch(column, 1);
    // Two pixels between rows, instead of the layout's default spacing.
    grid->setVerticalSpacing(2);
}

} // namespace

// Patentes is named before build() lays out the pages that bind Processo to it.
frmPetiçãoTransfDesenho2010::frmPetiçãoTransfDesenho2010(Globals& globals)
    : RequestWindow(globals, transferSpec())
{
    Patentes.setObjectName(QStringLiteral("Patentes"));
    build();
}

// Expects at least two pages, in the order of s.tabs: general first, documents second.
void frmPetiçãoTransfDesenho2010::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    buildGeneralPage(make, pages[0]);
    buildDocumentsPage(make, pages[1]);
}

// Lays out the grid list, the reference frame and the request frame across the top row, then the
// interested party and assignor blocks each spanning three columns below.
void frmPetiçãoTransfDesenho2010::buildGeneralPage(inpi::RequestBuilder& make, QWidget* page)
{
    using Kind = inpi::PartyBoxKind;
    auto* grid = new QGridLayout(page);
    grid->addWidget(make.gridFrame(page), 0, 0);
    // A short list: the two parties' blocks take the page's height.
    GridRegExist->setMinimumHeight(ui::twips(1500));
    GridRegExist->setMaximumHeight(ui::twips(1500));

    QGridLayout* g = nullptr;
    grid->addWidget(make.frame(page, QStringLiteral("Referência"), &g), 0, 1);
    // make.frame hands back the frame's grid in g; the grid's parent widget is the frame, which
    // then owns the option buttons and boxes put in it.
    QWidget* f = g->parentWidget();
    // Both options share m_ref, so marking "Registro" unmarks "Pedido"; they become Ref[0] and
    // Ref[1], which BuscaProcessoDesenho sets.
    g->addWidget(Ref.add(0, make.optionButton(f, &m_ref, 0, {}, QStringLiteral("Pedido"), QStringLiteral("pedido"))), 0,
                 1);
    g->addWidget(Ref.add(1, make.optionButton(f, &m_ref, 1, {}, QStringLiteral("Registro"), QStringLiteral("Patente"))),
                 0, 2);
    // The process combo takes its rows from Patentes, which setUpAtLoad fills.
    Processo = make.processCombo(f, &Patentes);
    make.row(g, 1, QStringLiteral("Processo :"), Processo, 0, 2);
    make.row(g, 2, QStringLiteral("Número :"),
             NumProcesso = make.textBox(f, QStringLiteral("NumProcesso"), 16, QStringLiteral("NumProcesso")), 0, 2);
    make.row(g, 3, QStringLiteral("Data :"),
             DataDepósito = make.dateBox(f, QStringLiteral("DataDepósito"), QStringLiteral("DataDepósito"),
                                         QStringLiteral("Data de depósito inválida !")));

    QGroupBox* requestFrame = make.transferRequestFrame(page, Requer, &m_requer);
    // The static_cast assumes the request frame is laid out by a QVBoxLayout; the stretch keeps
    // its options at the top.
    static_cast<QVBoxLayout*>(requestFrame->layout())->addStretch();
    grid->addWidget(requestFrame, 0, 2);

    QGridLayout* party = nullptr;
    grid->addWidget(make.partyFrame(page, QStringLiteral("Dados do Interessado"),
                                    {
                                        {"Nome :", "Nome", 160, "Nome", "Nome_Cliente", 1, 0, 3},
                                        {"CNPJ/CPF :", "CNPJ", 14, "CNPJ", "CGC", 2},
                                        {"Qualificação :", "Qualificação", 60, "Qualificação", nullptr, 1, 4, 3},
                                        {"Nacionalidade :", "Nacionalidade", 20, "Nacionalidade", nullptr, 2, 2, 1,
                                         Kind::KeepCaret},
                                        {"Endereço :", "Endereço", 50, "Endereço", "Ender_sede", 3, 0, 3},
                                        {"Bairro :", "Bairro", 20, "Bairro", "bairro_sede", 2, 4, 1, Kind::KeepCaret},
                                        {"Cidade :", "Cidade", 30, "Cidade", "Cidade_Sede", 3, 4},
                                        {"CEP :", "CEP", 9, "CEP", "CEP_Sede", 4},
                                        {"UF :", "UF", 2, "UF", "UF_Sede", 3, 6, 1, Kind::Upper},
                                        {"País :", "País", 0, "País", "pais_sede", 4, 2, 1, Kind::Country},
                                        {"Telefone :", "Telefone", 20, "Telefone", "Telefone1", 4, 4},
                                        {"Fax :", "Fax", 20, "Fax", "fax1", 4, 6},
                                        {"Email :", "Email", 30, "Email", "email1", 0, 4, 3, Kind::KeepCaret},
                                    },
                                    &party),
                    1, 0, 1, 3);
    // party now points at the interested party block's grid, so only that block is tightened here.
    tightenBlock(party);
    // The first block's selector becomes SelecTitular[0].
    SelecTitular.add(0, Selec_Titular);

    // The trailing 1 gives this block's controls array index 1, which is why its selector is then
    // looked up by the indexed name "Selec_Titular".
    grid->addWidget(make.partyFrame(page, QStringLiteral("Dados do Cedente"),
                               {
                                   {"Nome :", "NomeCedente", 160, "NomeCedente", "Nome_Cliente", 1, 0, 3},
                                   {"CNPJ/CPF :", "CPFCedente", 14, "CNPJcedente", "CGC", 2},
                                   {"Qualificação :", "QualifCedente", 60, "QualifCedente", nullptr, 1, 4, 3},
                                   {"Nacionalidade :", "NacionCedente", 20, "NacionCedente", nullptr, 2, 2},
                                   {"Endereço :", "EnderCedente", 50, "EnderCedente", "Ender_sede", 3, 0, 3},
                                   {"Bairro :", "BairroCedente", 20, "BairroCedente", "bairro_sede", 2, 4},
                                   {"Cidade :", "CidadeCedente", 30, "CidadeCedente", "Cidade_Sede", 3, 4},
                                   {"CEP :", "CEPCedente", 9, "CEPCedente", "CEP_Sede", 4},
                                   {"UF :", "UFCedente", 2, "UFCedente", "UF_Sede", 3, 6},
                                   {"País :", "PaísCedente", 0, "PaísCedente", "pais_sede", 4, 2, 1, Kind::Country},
                                   {"Telefone :", "TelefCedente", 20, "TelefCedente", "Telefone1", 4, 4},
                                   {"Fax :", "faxCedente", 20, "faxCedente", "fax1", 4, 6},
                                   {"Email :", "EmailCedente", 30, "EmailCedente", "email1", 0, 4, 3},
                               },
                               &party, 1),
                    2, 0, 1, 3);
    tightenBlock(party);
    SelecTitular.add(1, control<ui::DataCombo>(ui::arrayName(QStringLiteral("Selec_Titular"), 1)));
    // NomeCedente and PaísCedente are fetched by name after the block exists, because setUpAtLoad
    // and clearDefaults set the country, and the name must not be blank on save.
    NomeCedente = control<ui::TextBox>(QStringLiteral("NomeCedente"));
    PaísCedente = control<ui::DataCombo>(QStringLiteral("PaísCedente"));
    // Only column 0 stretches, so the grid list takes the spare width of the top row.
    grid->setColumnStretch(0, 1);

    // A choice in Processo runs BuscaProcessoDesenho, which fills the process fields from the
    // chosen design.
    inpi::wireDesignProcessPicker(Processo, G, [this] { BuscaProcessoDesenho(); }, NumProcesso);
}

void frmPetiçãoTransfDesenho2010::buildDocumentsPage(inpi::RequestBuilder& make, QWidget* page)
{
    inpi::SheetBuilder sheets(*this);
    auto* grid = new QGridLayout(page);
    QGridLayout* g = nullptr;
    grid->addWidget(make.frame(page, QStringLiteral("Documentos Anexados"), &g), 0, 0);
    QWidget* f = g->parentWidget();
    // I6Outros is made before the loop so document 6's row can be given it.
    I6Outros = make.textBox(f, QStringLiteral("I6Outros"), 28, QStringLiteral("I6Outros"), false);
    int line = 0;
    // Each document takes one row; document 6 also takes the next row for I6Outros. If document 6
    // sits at row r, I6Outros is at r+1 and the next document at r+2.
    for (const inpi::TransferDocument& d : inpi::designTransferDocuments()) {
        sheets.document(g, line, d.index, QString::fromUtf8(d.caption), QString::fromUtf8(d.markField),
                        QString::fromUtf8(d.countField), d.index == 6 ? I6Outros : nullptr);
        // Two characters allow counts up to 99 sheets.
        Fls[d.index]->setMaxLength(2);
        // A caption made as Label32(n) is renamed lab(n) when it exists; a missing one is skipped.
        if (auto* label = control<QLabel>(ui::arrayName(QStringLiteral("Label32"), d.index)))
            label->setObjectName(ui::arrayName(QStringLiteral("lab"), d.index));
        ++line;
        if (d.index == 6)
            g->addWidget(I6Outros, line++, 0);
    }
    // What the other document is goes with its mark.
    connect(Documento[6], &ui::CheckBox::clickEvent, this, [this] {
        // Unmarking document 6 also clears its description.
        if (Documento[6]->value() == 0)
            I6Outros->clear();
    });
    g->addWidget(new QLabel(QStringLiteral("Total de Folhas anexadas :"), f), line, 0, Qt::AlignRight);
    // TotFls is the box that holds the total of the sheets.
    g->addWidget(sheets.totalBox(f, QStringLiteral("TotFls")), line, 1);
    sheets.keepDocumentPlaces();

    auto* right = new QVBoxLayout;
    grid->addLayout(right, 0, 1);
    // g is reused: from here on it points at the title frame's grid.
    right->addWidget(make.frame(page, QStringLiteral("Título"), &g));
    f = g->parentWidget();
    g->addWidget(Título = make.linesBox(f, QStringLiteral("Título"), QStringLiteral("Título")), 0, 0);
    // Capped at 1800 twips so the right column still leaves room for the place and date frame.
    Título->setMaximumHeight(ui::twips(1800));
    g->addWidget(AnexoTítulo = make.checkBox(f, QStringLiteral("AnexoTítulo"),
                                             QStringLiteral("Continua em folha anexa"), QStringLiteral("AnexoTítulo")),
                 1, 0);
    right->addWidget(make.placeAndDateFrame(page, QStringLiteral("Local e Data"), true));
    right->addStretch();

    // The attorney frame takes row 1 under both columns.
    grid->addWidget(make.frame(page, QStringLiteral("Procurador"), &g), 1, 0, 1, 2);
    make.textBoxes(g, {{"Nome :", "NomeProc", 160, "NomeProc", 0, 0, 3},
                  {"CPF/CGC :", "CPFProc", 14, "CPFProc", 0, 4},
                  {"API/OAB :", "APIProc", 15, "APIProc", 0, 6},
                  {"Endereço :", "EnderProc", 84, "EnderProc", 1, 0, 3},
                  {"Bairro :", "BairroProc", 20, "BairroProc", 1, 4},
                  {"Cidade :", "CidadeProc", 30, "CidadeProc", 1, 6},
                  {"CEP :", "CEPProc", 9, "CEPProc", 2},
                  {"UF :", "UFProc", 2, "UFProc", 2, 2},
                  {"Telefone :", "TelefProc", 20, "TelefProc", 2, 4},
                  {"Fax :", "faxProc", 20, "faxProc", 2, 6},
                  {"Email : ", "EmailProc", 50, "EmailProc", 3, 0, 3}});
    // tightenBlock here acts on the attorney grid, the last frame g pointed at.
    tightenBlock(g);
}

// Sends the text now in Processo, with the controls to fill in this order: number, deposit date,
// the two reference options and the title.
void frmPetiçãoTransfDesenho2010::BuscaProcessoDesenho()
{
    inpi::showDesignProcess(*this, *G.BackEndDatabase, Processo->text(),
                            {NumProcesso, DataDepósito, Ref[0], Ref[1], Título});
}

// Binds the process list to the back-end database and loads it, then sets the defaults a new
// petition starts with.
void frmPetiçãoTransfDesenho2010::setUpAtLoad()
{
    Patentes.setDatabase(G.BackEndDatabase.get());
    Patentes.setRecordSource(inpi::designProcessListSql());
    // A database error is shown as a critical message, and loading then goes on to set the
    // defaults.
    try {
        Patentes.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    País->setBoundText(QStringLiteral("BR"));
    PaísCedente->setBoundText(QStringLiteral("BR"));
    Ref[0]->setValue(true);
    Requer[0]->setValue(true);
}

// Resets what a new petition starts with: no process, no assignor pick, "Pedido" and the first
// request option marked, country BR in both blocks, and today's date as the place date.
void frmPetiçãoTransfDesenho2010::clearDefaults()
{
    Processo->setText(QString());
    SelecTitular[1]->setText(QString());
    Ref[0]->setValue(true);
    País->setBoundText(QStringLiteral("BR"));
    PaísCedente->setBoundText(QStringLiteral("BR"));
    Requer[0]->setValue(true);
    DataLocal->setText(text::formatDate(ui::today()));
}

// A blank title stops the save; the window then switches to tab 1, where Título is, and puts the
// focus there.
bool frmPetiçãoTransfDesenho2010::extraSaveChecks()
{
    if (!Título->text().isEmpty())
        return true;
    ui::msgBox(QStringLiteral(" Título da Invenção não pode ficar em branco ! "), ui::Buttons::Ok,
               ui::Icon::Exclamation, SaveTitle);
    SSTab1->setTab(1);
    Título->takeFocus();
    return false;
}

// Lists the count field of every unmarked document. If Documento[3] is unmarked, its count field
// is left out of the write and keeps the stored value.
QStringList frmPetiçãoTransfDesenho2010::fieldsNotWritten() const
{
    // The count of a document not attached keeps what an earlier save wrote.
    QStringList kept;
    for (const inpi::TransferDocument& d : inpi::designTransferDocuments())
        if (Documento[d.index]->value() == 0)
            kept << QString::fromUtf8(d.countField);
    return kept;
}

// Runs after a stored petition is shown: each unmarked document's count box is emptied, whatever
// the row held.
void frmPetiçãoTransfDesenho2010::requestShown(const db::RowImage& row)
{
    Q_UNUSED(row)
    // The count of a document not attached is not shown, nor counted.
    for (const inpi::TransferDocument& d : inpi::designTransferDocuments())
        if (Documento[d.index]->value() == 0)
            Fls[d.index]->clear();
}

} // namespace orv
