/*
 * Builds the patent or certificate-of-addition deposit request on form FQ001, directly on
 * RequestWindow. fq001Spec fixes the titles, questions, required fields, name-and-title listing,
 * data file, template and print columns; the constructor then calls build(). buildPages fills
 * three tabs. The first holds the applicant, nature, title, division and priority frames. On it,
 * the Interna and Unionista check boxes clear each other when clicked. The second holds the
 * inventor, two declarations side by side, the attorney, and the place and date. The third holds
 * the sequence-listing check, thirteen documents in two columns and the sheet total.
 */
#include "inpi/patent_deposit/frmPedPatenteFQ001.h"

#include "inpi/patent_deposit/PatentDepositRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "inpi/request_forms/RequestSheets.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {

// Unlike the PCT spec, only Nome and Título are required, and saved requests are listed by name
// and title through QryPedDepPatente.
inpi::RequestWindowSpec fq001Spec()
{
    const QString title = QStringLiteral("Pedido de Patente ou de Certificado de Adição");
    inpi::RequestWindowSpec s;
    s.formName = QStringLiteral("frmPedPatenteFQ001");
    s.heading = QStringLiteral("Depósito de Pedido de Patente ou de Certificado de Adição");
    s.tabs = {QStringLiteral("Dados Gerais"), QStringLiteral("Inventor/Procurador/Declarações"),
              QStringLiteral("Documentos Anexados")};
    s.table = inpi::depositRequestTable();
    s.saveTitle = title;
    s.deleteTitle = title;
    s.clearTitle = QStringLiteral("Pedido de Depósito de Patente");
    s.saveQuestion = QStringLiteral("Salvar Pedido de Patente?");
    s.deleteQuestion = QStringLiteral("Exclui Pedido de Patente? ");
    s.required = {{QStringLiteral("Nome"), QStringLiteral(" Nome do Depositante não pode ficar em branco ! ")},
                  {QStringLiteral("Título"), QStringLiteral(" Título da Invenção não pode ficar em branco ! ")}};
    s.listByNameAndTitle(QStringLiteral("QryPedDepPatente"));
    s.dataFileName = QStringLiteral("PedidoPatente.txt");
    s.templateName = QStringLiteral("DIRPA-FQ001_Deposito_Patente.dot");
    s.printColumns = inpi::depositPrintColumns();
    return s;
}

} // namespace

frmPedPatenteFQ001::frmPedPatenteFQ001(Globals& globals)
    : RequestWindow(globals, fq001Spec())
{
    build();
}

void frmPedPatenteFQ001::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    inpi::SheetBuilder sheets(*this);

    // ---- Dados Gerais
    QWidget* page = pages[0];
    const auto [left, right] = make.twoColumns(page);

    // Qualificação and Email share row 2, with Email in column 2 and a limit of 50; the remaining
    // holder rows follow in rows 3 to 7.
    left->addWidget(make.applicantFrame(page, QStringLiteral("1. Dados do Depositante"),
                                        {{inpi::HolderName, 1},
                                         {"Qualificação :", "Qualificação", 50, "QualifTit", "Nome_Divisão", 2},
                                         {"Email :", "Email", 50, "EmailTit", "email1", 2, 2},
                                         {inpi::HolderCnpj, 3}, {inpi::HolderAddress, 4}, {inpi::HolderCity, 5},
                                         {inpi::HolderPostalCode, 5, 2}, {inpi::HolderState, 6},
                                         {inpi::HolderCountry, 6, 2}, {inpi::HolderTelephone, 7},
                                         {inpi::HolderFax, 7, 2}},
                                        8, 1));
    left->addWidget(make.natureFrame(page, Natureza, &m_natureza, true));
    left->addWidget(make.titleFrame(page, QStringLiteral("3. Título")));

    QGridLayout* g = nullptr;
    right->addWidget(make.frame(page, QStringLiteral("4. Pedido de Divisão"), &g));
    // The division frame's number and date row comes whole from divisionRow.
    make.divisionRow(g, QStringLiteral("Número :"), QStringLiteral("Data :"));

    right->addWidget(make.frame(page, QStringLiteral("5. Prioridades Reivindicadas"), &g));
    QWidget* f = g->parentWidget();
    // Interna and Unionista are kept in members so the click handlers below can read and reset
    // them.
    g->addWidget(Interna =
                     make.checkBox(f, QStringLiteral("Interna"), QStringLiteral("Interna"), QStringLiteral("Interna")),
                 0, 0);
    g->addWidget(Unionista = make.checkBox(f, QStringLiteral("Unionista"), QStringLiteral("Unionista"),
                                           QStringLiteral("Unionista")),
                 0, 1);
    g->addWidget(new QLabel(QStringLiteral("País"), f), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Número Depósito"), f), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Depósito"), f), 1, 2);
    // These are the bound names of the three number and date boxes, used as they stand.
    const char* const numbers[] = {"numdepósito1", "numdepósito2", "numdepósito3"};
    const char* const dates[] = {"DataDepósito1", "DataDepósito2", "datadepósito3"};
    // Priority rows start at grid row 2, because row 0 holds the two check boxes and row 1 the
    // headings. For example, i = 0 gives row 2, país1, numdepósito1 and DataDepósito1.
    for (int i = 0; i < 3; ++i) {
        g->addWidget(Country.add(i, make.countryPicker(f, {}, QStringLiteral("país%1").arg(i + 1))), i + 2, 0);
        g->addWidget(make.textBox(f, ui::arrayName(QStringLiteral("NumDep"), i), 20, QString::fromUtf8(numbers[i])),
                     i + 2, 1);
        g->addWidget(
            DataDep.add(
                i, make.dateBox(f, {}, QString::fromUtf8(dates[i]), QStringLiteral("Data de depósito inválida !"))),
            i + 2, 2);
        // The picker just stored at slot i is read back so the handler can capture it by value.
        ui::DataCombo* country = Country[i];
        // Either of the two key codes empties that row's country.
        connect(country, &ui::DataCombo::keyUp, this, [country](int key, Qt::KeyboardModifiers) {
            if (key == 46 || key == 27)
                country->setText(QString());
        });
    }
    // A click that leaves Interna checked clears Unionista, and the handler below does the
    // reverse. For example, checking Interna while Unionista is 1 sets Unionista to 0.
    connect(Interna, &ui::CheckBox::clickEvent, this, [this] {
        if (Interna->value() == 1)
            Unionista->setValue(0);
    });
    connect(Unionista, &ui::CheckBox::clickEvent, this, [this] {
        if (Unionista->value() == 1)
            Interna->setValue(0);
    });
    right->addWidget(make.gridFrame(page));

    // ---- Inventor/Procurador/Declarações
    page = pages[1];
    auto* v = new QVBoxLayout(page);
    // The inventor frame returns its grid through `g`, so its rows can be drawn closer with a
    // vertical spacing of 2.
    v->addWidget(make.inventorFrame(
        page, {160, "Qualificação :", "QualificaInventor", 16, "CPF/CGC :", 15, 8, "Email : ", 50, "emailinv", true},
        &g));
    g->setVerticalSpacing(2);

    // The two declarations side by side keep the page within a small screen.
    auto* declarations = new QHBoxLayout;
    v->addLayout(declarations);
    // Each declaration frame has stretch 1, so the two split the width equally.
    declarations->addWidget(make.frame(page, QStringLiteral("7. Declaração de divulgação anterior"), &g), 1);
    g->addWidget(make.checkBox(g->parentWidget(), QStringLiteral("AnexoDivulgAnterior"),
                          QStringLiteral("Artigo 12 da LPI - período de graça. Informe no item 11.13 os documentos "
                                         "anexados, se houver"),
                          QStringLiteral("AnexoDivulgAnterior")),
                 0, 0);
    declarations->addWidget(make.frame(page, QStringLiteral("8. Declaração na forma do Item 3.2"), &g), 1);
    g->addWidget(make.checkBox(g->parentWidget(), QStringLiteral("Declara32"),
                          QStringLiteral("Declaro que os dados fornecidos no presente formulário são idênticos ao da "
                                         "certidão de depósito ou documento equivalente do pedido cuja prioridade está "
                                         "sendo reivindicada."),
                          QStringLiteral("Declara32")),
                 0, 0);

    // The attorney grid also comes back through `g` and gets the same tight spacing.
    v->addWidget(
        make.attorneyFrame(page, QStringLiteral("9. Procurador"), {"CPF/CGC :", 15, 8, 50, true, "Email : "}, &g));
    g->setVerticalSpacing(2);
    v->addWidget(make.placeAndDateFrame(page, QStringLiteral("13. Local e Data")));

    // ---- Documentos Anexados
    page = pages[2];
    v = new QVBoxLayout(page);
    // Item 10's check box tells the user to list the attached sequence documents in items 11.9 to
    // 11.12.
    v->addWidget(make.frame(page, QStringLiteral("10. Listagem de sequências biológicas"), &g));
    g->addWidget(make.checkBox(g->parentWidget(), QStringLiteral("ListSeqBiol"),
                               QStringLiteral("Informe nos itens 11.9 ao 11.12 os documentos anexados, se houver"),
                               QStringLiteral("ListSeqBiol")),
                 0, 0);
    struct Doc {
        const char* caption;
        const char* mark;
        const char* count;
    };
    const Doc docs[] = {
        {"Guia de Recolhimento", "guia", "flsguia"},
        {"Procuração", "procuração", "flsprocuração"},
        {"Documentos de Prioridade", "docprioridade", "flsdocprioridade"},
        {"Documento de contrato de Trabalho", "doctrabalho", "flsdoctrabalho"},
        {"Relatório descritivo", "relatdescritivo", "flsrelatdescritivo"},
        {"Reivindicações", "reivindica", "flsreivindica"},
        {"Desenho(s) (se houver). Sugestão de figura a ser publicada com o resumo, por melhor representar a "
         "invenção (sujeito à avaliação do INPI",
         "Desenhos", "flsdesenhos"},
        {"Resumo", "Resumo", "flsresumo"},
        {"Listagem de sequências em arquivo eletrônico", "listseqelet", "flselet"},
        {"Código de controle alfanumérico no formato de código de barras referente às listagens de sequências",
         "codcontrole", "flscontrole"},
        {"Listagem de sequências em formato impresso", "listseqimpr", "flsimpr"},
        {"Listagem de sequências - Declaração de acordo com a Resolução INPI 70/2013", "declacordo", "flsacordo"},
        {"Outros", "outros", "flsoutros"},
    };
    // Two columns keep the page within a small screen: the captions wrap
    // shorter, and a document's further boxes take the line under it.
    std::vector<QGridLayout*> columns;
    v->addWidget(sheets.documentColumns(page, QStringLiteral("11. Documentos Anexados"), 2, columns));
    int line = 0;
    // The thirteen documents are indexed 0 to 12. columnOf uses the value 7 to choose each
    // document's column grid, and `line` gives its row. Index 6 (Desenhos) gets NumFig, index 8
    // (electronic listing) NumCDs, and index 12 (Outros) OutrosDocs; the rest get an empty
    // FurtherRow.
    for (int i = 0; i < 13; ++i) {
        g = sheets.columnOf(columns, i, 7, line);
        inpi::SheetBuilder::FurtherRow further;
        if (i == 6)
            NumFig = (further = sheets.furtherCount(g->parentWidget(), QStringLiteral("Num Figura :"),
                                                    QStringLiteral("NumFig"), 0))
                         .box;
        else if (i == 8)
            NumCDs = (further =
                          sheets.furtherCount(g->parentWidget(), QStringLiteral("Nº de CDs ou DVDs (original e cópia)"),
                                              QStringLiteral("NumCDs"), 0))
                         .box;
        else if (i == 12)
            OutrosDocs = (further = sheets.furtherText(g->parentWidget(), QStringLiteral("OutrosDocs"), 22)).box;
        // Marks and counts come from the table, for example guia and flsguia for index 0.
        sheets.columnDocument(g, line, i, QString::fromUtf8(docs[i].caption), QString::fromUtf8(docs[i].mark),
                              QString::fromUtf8(docs[i].count), further);
    }
    // Called once, after all thirteen documents are placed.
    sheets.keepDocumentPlaces();
    // The total frame is bound to totalfls.
    v->addWidget(
        sheets.sheetTotalFrame(page, QStringLiteral("12. Total de folhas anexadas"), QStringLiteral("totalfls")));
    // The stretch keeps the frames at the top of the page.
    v->addStretch();
}

// Resets the country to BR, selects the first nature option and sets DataLocal to today's
// formatted date.
void frmPedPatenteFQ001::clearDefaults()
{
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    DataLocal->setText(text::formatDate(ui::today()));
}

// On load, TotFls starts at "0" as well as the country and nature; DataLocal is left as it is.
void frmPedPatenteFQ001::setUpAtLoad()
{
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    TotFls->setText(QStringLiteral("0"));
}

} // namespace orv
