/*
 * Builds the design petition window on the shared request window. petitionSpec supplies a table
 * listed by process number. buildPages lays out the general page, with the reference, title and
 * both parties, and then buildDocuments lays out the 25 petition items. wireDesignProcessPicker
 * ties the Processo combo to BuscaProcessoDesenho, which fills the number, date, reference option
 * and title from the back-end database. setUpAtLoad loads the Desenhos list that the combo is
 * built on. Before a save, extraSaveChecks asks the database whether the number's nature is a
 * design, then checks the name and the title.
 */
#include "inpi/design_deposit_petition/frmPedidoPeticaoDesenho2010.h"

#include "inpi/design_deposit_petition/DesignProcessLookup.h"
#include "inpi/design_deposit_petition/DesignProcessPicker.h"
#include "inpi/design_deposit_petition/DesignRequests.h"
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

const QString SaveTitle = QStringLiteral("Petição de Desenho Industrial 2010");
const QString DeleteTitle = QStringLiteral("Petição de Desenho Industrial");

// Unlike the registration window, this spec has a deletion success message and a delete title that
// differs from the save title. NumProcesso is its only required field.
inpi::RequestWindowSpec petitionSpec()
{
    inpi::RequestWindowSpec s;
    s.formName = QStringLiteral("frmPedidoPetiçãoDesenho2010");
    s.heading = QStringLiteral("Pedido Petição Desenho 2013");
    s.tabs = {QStringLiteral("Dados Gerais"), QStringLiteral("&Documentos Anexados")};
    s.table = inpi::designPetitionTable();
    s.saveTitle = SaveTitle;
    s.deleteTitle = DeleteTitle;
    s.clearTitle = DeleteTitle;
    s.saveQuestion = QStringLiteral("Salvar Petição de Desenho Industrial?");
    s.deleteQuestion = QStringLiteral("Exclui Petição? ");
    s.deletedMessage = QStringLiteral("Petição excluída com sucesso !");
    // A count is taken for the number it begins with, never refused.
    s.countCheck = false;
    s.required = {{QStringLiteral("NumProcesso"), QStringLiteral(" Número do Processo não pode ficar em branco ! "), true}};
    s.listByNumber(QStringLiteral("QryPetiçãodesenho"));
    s.dataFileName = QStringLiteral("PedidoPetiçãoDesenho.txt");
    s.templateName = QStringLiteral("PetiçãoDesenho2013.dot");
    s.printColumns = inpi::designPetitionPrintColumns();
    return s;
}

// The item captions, 1 to 25.
const char* const ItemCaptions[] = {
    "Modificação em Relatório Descritivo",
    "Modificação em Campo de Aplicação",
    "Modificação em Reivindicações",
    "Modificação em Desenhos ou Fotografias",
    "Guia de Retribuição (uma para cada serviço)",
    "Procuração",
    "Documentos de Prioridade",
    "Manifestação sobre Parecer",
    "Cump. ou Contestação de Exigência Técnica",
    "Cumprimento de Exigência Formal Preliminar",
    "Contestação de Nulidade",
    "Retirada de Pedido",
    "Cópia Oficial de Pedido Depositado",
    "Exame quanto à novidade e originalidade",
    "Recurso",
    "Nulidade do Registro",
    "Renúncia do Registro",
    "Prorrogação do Registro  - ",
    "Quinquênio",
    "Documentos de Cessão",
    "Tradução",
    "Esclarecimentos",
    "Cumprimento de Exigência Formal Preliminar",
    "Outros (especificar)",
    "Desistência do Pedido ou Petição",
};

} // namespace

// Desenhos gets its object name before build(), whose first page hands Desenhos to the process
// combo.
frmPedidoPetiçãoDesenho2010::frmPedidoPetiçãoDesenho2010(Globals& globals)
    : RequestWindow(globals, petitionSpec())
{
    Desenhos.setObjectName(QStringLiteral("Desenhos"));
    build();
}

void frmPedidoPetiçãoDesenho2010::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    QWidget* page = pages[0];
    // Two columns keep the window within a small screen: the petitions, the
    // reference, the title and the place and date on the left, both
    // parties, which need the width, on the right.
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);

    left->addWidget(make.gridFrame(page));
    // The petitions list as many rows as the column leaves it, and scroll.
    GridRegExist->setMaximumHeight(GridRegExist->minimumHeight());
    QGridLayout* g = nullptr;
    left->addWidget(make.frame(page, QStringLiteral("Referência"), &g));
    QWidget* f = g->parentWidget();
    Processo = make.processCombo(f, &Desenhos);
    make.row(g, 0, QStringLiteral("Processo :"), Processo, 0, 3);
    make.row(g, 1, QStringLiteral("Número :"),
             NumProcesso = make.textBox(f, QStringLiteral("NumProcesso"), 10, QStringLiteral("NumProcesso")));
    make.row(g, 1, QStringLiteral("Data :"),
             DataDepósito = make.dateBox(f, QStringLiteral("DataDepósito"), QStringLiteral("DataDepósito"),
                                         QStringLiteral("Data de depósito inválida !")),
             2);
    // Both reference options are bound to fields of their own, pedido and registro, unlike the
    // registration window's pairs with one unbound option.
    Ref.add(0, make.optionButton(f, &m_ref, 0, {}, QStringLiteral("Pedido"), QStringLiteral("pedido")));
    Ref.add(1, make.optionButton(f, &m_ref, 1, {}, QStringLiteral("Registro"), QStringLiteral("registro")));
    g->addWidget(Ref[0], 2, 1);
    g->addWidget(Ref[1], 2, 3);
    // The picker is given the global state, the lookup to run, and NumProcesso.
    inpi::wireDesignProcessPicker(Processo, G, [this] { BuscaProcessoDesenho(); }, NumProcesso);

    left->addWidget(make.titleFrame(page, QStringLiteral("Título")));
    left->addWidget(make.placeAndDateFrame(page, QStringLiteral("Local e Data")));

    left->addStretch();

    right->addWidget(make.frame(page, QStringLiteral("1. Interessado"), &g));
    f = g->parentWidget();
    make.row(g, 0, QStringLiteral("Titular :"), make.holderPicker(f), 0, 3);
    make.row(g, 1, QStringLiteral("Nome :"),
             Nome = make.textBox(f, QStringLiteral("Nome"), 160, QStringLiteral("Nome")), 0, 3);
    make.textBoxes(g, {
        {"Qualificação :", "Qualificação", 30, "Qualificação", 2},
        {"CNPJ/CPF :", "CNPJ", 14, "CNPJ", 2, 2},
        {"Endereço :", "Endereço", 50, "Endereço", 3, 0, 3},
        {"Bairro :", "Bairro", 20, "Bairro", 4},
        {"Cidade :", "Cidade", 30, "Cidade", 4, 2},
        {"CEP :", "CEP", 9, "CEP", 5},
        {"Telefone :", "Telefone", 20, "Telefone", 6},
        {"Fax :", "Fax", 20, "Fax", 6, 2},
        {"Nacionalidade :", "Nacionalidade", 20, "Nacionalidade", 7, 2},
    });
    make.row(g, 5, QStringLiteral("UF :"), make.upperBox(f, QStringLiteral("UF"), 2, QStringLiteral("UF")), 2);
    make.row(g, 7, QStringLiteral("País :"),
             País = make.countryPicker(f, QStringLiteral("País"), QStringLiteral("País")));
    make.row(g, 8, QStringLiteral("Email :"),
             make.textBox(f, QStringLiteral("Email"), 50, QStringLiteral("Email"), false));
    g->addWidget(make.checkBox(f, QStringLiteral("AnexoTitular"), QStringLiteral("Continua em folha anexa"),
                               QStringLiteral("AnexoTitular")),
                 8, 3);
    // Pairs each holder column with the control it fills. The lookup by name finds only controls
    // already created, so these calls must follow the textBoxes call above. Nome and País use
    // their typed members instead of a lookup.
    copyFromHolder({QStringLiteral("Nome_Cliente")}, Nome);
    const std::pair<const char*, const char*> copies[] = {
        {"CGC", "CNPJ"},         {"Ender_sede", "Endereço"}, {"bairro_sede", "Bairro"},  {"Cidade_Sede", "Cidade"},
        {"CEP_Sede", "CEP"},     {"UF_Sede", "UF"},          {"Telefone1", "Telefone"}, {"fax1", "Fax"},
        {"email1", "Email"},
    };
    for (const auto& [from, to] : copies)
        copyFromHolder({QString::fromUtf8(from)}, control<QWidget>(QString::fromUtf8(to)));
    copyFromHolder({QStringLiteral("pais_sede")}, País);

    right->addWidget(make.frame(page, QStringLiteral("Dados do Procurador"), &g));
    // CPFProc comes last in the list yet lands on row 1 beside APIProc. The tab order set below
    // places it between APIProc and EnderProc.
    make.textBoxes(g, {
        {"Nome :", "NomeProc", 160, "NomeProc", 0, 0, 3},
        {"API/OAB :", "APIProc", 20, "APIProc", 1},
        {"Endereço :", "EnderProc", 94, "EnderProc", 2, 0, 3},
        {"Bairro :", "BairroProc", 20, "BairroProc", 3},
        {"Cidade :", "CidadeProc", 30, "CidadeProc", 3, 2},
        {"CEP :", "CEPProc", 9, "CEPProc", 4},
        {"UF :", "UFProc", 2, "UFProc", 4, 2},
        {"Telefone :", "TelefProc", 20, "TelefProc", 5},
        {"Fax :", "faxProc", 20, "faxProc", 5, 2},
        {"Email :", "EmailProc", 50, "EmailProc", 6, 0, 3},
        {"CNPJ/CPF :", "CPFProc", 14, "CPFProc", 1, 2},
    });
    right->addStretch();
    // The attorney's registration and document stand side by side: the
    // focus goes from one to the other.
    QWidget* cpf = control<QWidget>(QStringLiteral("CPFProc"));
    QWidget::setTabOrder(control<QWidget>(QStringLiteral("APIProc")), cpf);
    QWidget::setTabOrder(cpf, control<QWidget>(QStringLiteral("EnderProc")));

    buildDocuments(make, pages[1]);
}

// Builds a zero-margin row holding a 4-character gazette number, capped at 700 twips, and a date
// capped at 1300 twips. The number is the row's focus proxy, so focusing the row lands in the
// number.
QWidget* frmPedidoPetiçãoDesenho2010::gazetteLine(inpi::RequestBuilder& make, QWidget* parent,
                                                  const QString& numberName, const QString& dateName)
{
    auto* line = new QWidget(parent);
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("RPI :"), line));
    ui::TextBox* number = make.textBox(line, numberName, 4, numberName, false);
    number->setMaximumWidth(ui::twips(700));
    h->addWidget(number);
    h->addWidget(new QLabel(QStringLiteral("de "), line));
    ui::DateBox* date = make.dateBox(line, dateName, dateName, QStringLiteral("Data inválida !"));
    date->setMaximumWidth(ui::twips(1300));
    h->addWidget(date);
    h->addStretch();
    line->setFocusProxy(number);
    return line;
}

// Places items 1 to 13 in the left grid and the other twelve in the right grid in rightOrder, two
// grid rows per item. The sheet total goes at the foot of the right grid.
void frmPedidoPetiçãoDesenho2010::buildDocuments(inpi::RequestBuilder& make, QWidget* page)
{
    inpi::SheetBuilder sheets(*this);
    auto* outer = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("Documentos Anexados"), page);
    outer->addWidget(box);
    auto* columns = new QHBoxLayout(box);
    auto* leftGrid = new QGridLayout;
    auto* rightGrid = new QGridLayout;
    columns->addLayout(leftGrid);
    columns->addLayout(rightGrid);

    // What some items carry, shown while they are marked and emptied when unmarked.
    std::map<int, QWidget*> extras;
    // Items 8, 9 and 15 each carry a gazette line, item 19 a one-character ordinal, and item 24 a
    // free-text box.
    extras[8] = gazetteLine(make, box, QStringLiteral("I58NUmRPI"), QStringLiteral("I58DataRPI"));
    extras[9] = gazetteLine(make, box, QStringLiteral("I59NumRPI"), QStringLiteral("I59DataRPI"));
    extras[15] = gazetteLine(make, box, QStringLiteral("I514NumRPI"), QStringLiteral("I514DataRPI"));
    // Unlike the two gazette numbers above, this one is selected whole on focus.
    control<ui::TextBox>(QStringLiteral("I514NumRPI"))->setSelectAllOnFocus(true);
    auto* fiveYears = new QWidget(box);
    auto* h = new QHBoxLayout(fiveYears);
    h->setContentsMargins(0, 0, 0, 0);
    I517Prorrog = make.textBox(fiveYears, QStringLiteral("I517Prorrog"), 1, QStringLiteral("I517Prorrog"), false);
    I517Prorrog->setAlignment(Qt::AlignCenter);
    I517Prorrog->setMaximumWidth(ui::twips(300));
    h->addWidget(I517Prorrog);
    auto* degree = new QLabel(QStringLiteral("º"), fiveYears);
    degree->setObjectName(QStringLiteral("Label4"));
    h->addWidget(degree);
    h->addStretch();
    fiveYears->setFocusProxy(I517Prorrog);
    extras[19] = fiveYears;
    I518Outros = make.textBox(box, QStringLiteral("I518Outros"), 26, QStringLiteral("I518Outros"));
    extras[24] = I518Outros;

    // Item 25 is listed between 17 and 18. The twelve items therefore take rows 0 to 23, which
    // leaves row 24 for the total.
    const int rightOrder[] = {14, 15, 16, 17, 25, 18, 19, 20, 21, 22, 23, 24};
    auto place = [&](QGridLayout* grid, int row, int k) {
        // count is checked first because operator[] would insert a null entry for every item
        // without an extra.
        QWidget* extra = extras.count(k) ? extras[k] : nullptr;
        sheets.document(grid, row, k, QString::fromUtf8(ItemCaptions[k - 1]), inpi::petitionMarkField(k),
                        inpi::petitionCountField(k), extra);
        // Item 19's box goes in column 3 of the item's own row. Every other extra takes the row
        // below it, spanning columns 0 to 2.
        if (k == 19)
            grid->addWidget(extra, row, 3);
        else if (extra)
            grid->addWidget(extra, row + 1, 0, 1, 3);
        if (!extra)
            return;
        // The mark is looked up with the same k that was passed to sheets.document.
        ui::CheckBox* mark = Documento[k];
        // Unticking a mark empties every line edit inside its extra, and also the extra itself
        // when it is a line edit, as I518Outros is. Ticking a mark leaves them as they are.
        connect(mark, &ui::CheckBox::clickEvent, this, [mark, extra] {
            if (mark->value() == 1)
                return;
            for (QLineEdit* e : extra->findChildren<QLineEdit*>())
                e->clear();
            if (auto* self = qobject_cast<QLineEdit*>(extra))
                self->clear();
        });
    };
    int row = 0;
    // Items 1 to 13 take rows 0, 2, and so on up to 24. Their extras take the odd rows.
    for (int k = 1; k <= 13; ++k, row += 2)
        place(leftGrid, row, k);
    row = 0;
    for (int k : rightOrder) {
        place(rightGrid, row, k);
        row += 2;
    }
    rightGrid->addWidget(new QLabel(QStringLiteral("Total de Folhas anexadas :"), box), row, 0);
    rightGrid->addWidget(sheets.totalBox(box, QStringLiteral("TotFls")), row, 1);
    rightGrid->addWidget(new QLabel(QStringLiteral("Fls"), box), row, 2);
    sheets.keepDocumentPlaces();
    // Row 26 is the first row past item 13's rows 24 and 25, so the spare height collects below
    // the items.
    leftGrid->setRowStretch(26, 1);
    // row still holds the total's row, 24, so the stretch goes to row 25 just beneath it.
    rightGrid->setRowStretch(row + 1, 1);
}

// Hands the combo's text, and the five controls to fill, to showDesignProcess.
void frmPedidoPetiçãoDesenho2010::BuscaProcessoDesenho()
{
    inpi::showDesignProcess(*this, *G.BackEndDatabase, Processo->text(),
                            {NumProcesso, DataDepósito, Ref[0], Ref[1], Título});
}

// Checks run in order: the nature lookup, then Nome, then Título. The first failure shows its
// message, focuses its control and returns false. A database error also refuses the save. Only the
// nature failure also calls skipNextGridLoadOnce.
bool frmPedidoPetiçãoDesenho2010::extraSaveChecks()
{
    bool design = false;
    try {
        design = inpi::isNatureCode(*G.BackEndDatabase, NumProcesso->text(), inpi::NatureOf::Designs);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, SaveTitle);
        return false;
    }
    if (!design) {
        ui::msgBox(QStringLiteral("Natureza do Processo é inválida !"), ui::Buttons::Ok, ui::Icon::Exclamation, SaveTitle);
        NumProcesso->takeFocus();
        skipNextGridLoadOnce();
        return false;
    }
    if (Nome->text().isEmpty()) {
        ui::msgBox(QStringLiteral(" Nome do Depositante não pode ficar em branco ! "), ui::Buttons::Ok,
                   ui::Icon::Exclamation, SaveTitle);
        Nome->takeFocus();
        return false;
    }
    if (Título->text().isEmpty()) {
        ui::msgBox(QStringLiteral(" Título da Invenção não pode ficar em branco ! "), ui::Buttons::Ok,
                   ui::Icon::Exclamation, SaveTitle);
        Título->takeFocus();
        return false;
    }
    return true;
}

// After a clear, "Pedido" is selected as the reference, the country returns to BR and the
// place-and-date field to today's date.
void frmPedidoPetiçãoDesenho2010::clearDefaults()
{
    Ref[0]->setValue(true);
    País->setBoundText(QStringLiteral("BR"));
    DataLocal->setText(text::formatDate(ui::today()));
}

// Desenhos is given the back-end database and its SQL before the refresh. A refresh failure is
// shown, and loading goes on with the remaining defaults.
void frmPedidoPetiçãoDesenho2010::setUpAtLoad()
{
    Desenhos.setDatabase(G.BackEndDatabase.get());
    Desenhos.setRecordSource(inpi::designProcessListSql());
    try {
        Desenhos.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    País->setBoundText(QStringLiteral("BR"));
    Ref[0]->setValue(true);
    TotFls->setText(QStringLiteral("0"));
}

} // namespace orv
