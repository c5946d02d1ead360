#include "inpi/patent_deposit/frmPedPatenteFQ001.h"

#include "inpi/patent_deposit/PatentDepositRequests.h"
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
    // ---- Dados Gerais
    QWidget* page = pages[0];
    const auto [left, right] = twoColumns(page);

    left->addWidget(applicantFrame(page, QStringLiteral("1. Dados do Depositante"),
                                   {{HolderName, 1},
                                    {"Qualificação :", "Qualificação", 50, "QualifTit", "Nome_Divisão", 2},
                                    {"Email :", "Email", 50, "EmailTit", "email1", 2, 2},
                                    {HolderCnpj, 3}, {HolderAddress, 4}, {HolderCity, 5}, {HolderPostalCode, 5, 2},
                                    {HolderState, 6}, {HolderCountry, 6, 2}, {HolderTelephone, 7}, {HolderFax, 7, 2}},
                                   8, 1));
    left->addWidget(natureFrame(page, Natureza, &m_natureza, true));
    left->addWidget(titleFrame(page, QStringLiteral("3. Título")));

    QGridLayout* g = nullptr;
    right->addWidget(frame(page, QStringLiteral("4. Pedido de Divisão"), &g));
    QWidget* f = g->parentWidget();
    row(g, 0, QStringLiteral("Número :"), textBox(f, QStringLiteral("NumPedDivisão"), 10, QStringLiteral("NumPedDivisão")));
    row(g, 0, QStringLiteral("Data :"),
        dateBox(f, QStringLiteral("dataPedDivisão"), QStringLiteral("dataPedDivisão"), QStringLiteral("Data inválida !")), 2);

    right->addWidget(frame(page, QStringLiteral("5. Prioridades Reivindicadas"), &g));
    f = g->parentWidget();
    g->addWidget(Interna = checkBox(f, QStringLiteral("Interna"), QStringLiteral("Interna"), QStringLiteral("Interna")), 0, 0);
    g->addWidget(Unionista = checkBox(f, QStringLiteral("Unionista"), QStringLiteral("Unionista"), QStringLiteral("Unionista")),
                 0, 1);
    g->addWidget(new QLabel(QStringLiteral("País"), f), 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Número Depósito"), f), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Depósito"), f), 1, 2);
    const char* const numbers[] = {"numdepósito1", "numdepósito2", "numdepósito3"};
    const char* const dates[] = {"DataDepósito1", "DataDepósito2", "datadepósito3"};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(Country.add(i, countryPicker(f, {}, QStringLiteral("país%1").arg(i + 1))), i + 2, 0);
        g->addWidget(textBox(f, ui::arrayName(QStringLiteral("NumDep"), i), 20, QString::fromUtf8(numbers[i])), i + 2, 1);
        g->addWidget(DataDep.add(i, dateBox(f, {}, QString::fromUtf8(dates[i]), QStringLiteral("Data de depósito inválida !"))),
                     i + 2, 2);
        ui::DataCombo* country = Country[i];
        connect(country, &ui::DataCombo::keyUp, this, [country](int key, Qt::KeyboardModifiers) {
            if (key == 46 || key == 27)
                country->setText(QString());
        });
    }
    connect(Interna, &ui::CheckBox::clickEvent, this, [this] {
        if (Interna->value() == 1)
            Unionista->setValue(0);
    });
    connect(Unionista, &ui::CheckBox::clickEvent, this, [this] {
        if (Unionista->value() == 1)
            Interna->setValue(0);
    });
    right->addWidget(gridFrame(page));

    // ---- Inventor/Procurador/Declarações
    page = pages[1];
    auto* v = new QVBoxLayout(page);
    v->addWidget(inventorFrame(
        page, {160, "Qualificação :", "QualificaInventor", 16, "CPF/CGC :", 15, 8, "Email : ", 50, "emailinv", true},
        &g));
    g->setVerticalSpacing(2);

    // The two declarations side by side keep the page within a small screen.
    auto* declarations = new QHBoxLayout;
    v->addLayout(declarations);
    declarations->addWidget(frame(page, QStringLiteral("7. Declaração de divulgação anterior"), &g), 1);
    g->addWidget(checkBox(g->parentWidget(), QStringLiteral("AnexoDivulgAnterior"),
                          QStringLiteral("Artigo 12 da LPI - período de graça. Informe no item 11.13 os documentos "
                                         "anexados, se houver"),
                          QStringLiteral("AnexoDivulgAnterior")),
                 0, 0);
    declarations->addWidget(frame(page, QStringLiteral("8. Declaração na forma do Item 3.2"), &g), 1);
    g->addWidget(checkBox(g->parentWidget(), QStringLiteral("Declara32"),
                          QStringLiteral("Declaro que os dados fornecidos no presente formulário são idênticos ao da "
                                         "certidão de depósito ou documento equivalente do pedido cuja prioridade está "
                                         "sendo reivindicada."),
                          QStringLiteral("Declara32")),
                 0, 0);

    v->addWidget(attorneyFrame(page, QStringLiteral("9. Procurador"), {"CPF/CGC :", 15, 8, 50, true, "Email : "}, &g));
    g->setVerticalSpacing(2);
    v->addWidget(placeAndDateFrame(page, QStringLiteral("13. Local e Data")));

    // ---- Documentos Anexados
    page = pages[2];
    v = new QVBoxLayout(page);
    v->addWidget(frame(page, QStringLiteral("10. Listagem de sequências biológicas"), &g));
    g->addWidget(checkBox(g->parentWidget(), QStringLiteral("ListSeqBiol"),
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
    v->addWidget(documentColumns(page, QStringLiteral("11. Documentos Anexados"), 2, columns));
    int line = 0;
    for (int i = 0; i < 13; ++i) {
        g = columnOf(columns, i, 7, line);
        FurtherRow further;
        if (i == 6)
            NumFig = (further = furtherCount(g->parentWidget(), QStringLiteral("Num Figura :"), QStringLiteral("NumFig"), 0)).box;
        else if (i == 8)
            NumCDs = (further = furtherCount(g->parentWidget(), QStringLiteral("Nº de CDs ou DVDs (original e cópia)"),
                                             QStringLiteral("NumCDs"), 0))
                         .box;
        else if (i == 12)
            OutrosDocs = (further = furtherText(g->parentWidget(), QStringLiteral("OutrosDocs"), 22)).box;
        columnDocument(g, line, i, QString::fromUtf8(docs[i].caption), QString::fromUtf8(docs[i].mark),
                       QString::fromUtf8(docs[i].count), further);
    }
    keepDocumentPlaces();
    v->addWidget(sheetTotalFrame(page, QStringLiteral("12. Total de folhas anexadas"), QStringLiteral("totalfls")));
    v->addStretch();
}

void frmPedPatenteFQ001::clearDefaults()
{
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    DataLocal->setText(text::formatDate(ui::today()));
}

void frmPedPatenteFQ001::setUpAtLoad()
{
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    TotFls->setText(QStringLiteral("0"));
}

} // namespace orv
