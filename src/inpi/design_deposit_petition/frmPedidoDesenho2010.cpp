/*
 * Builds the design registration request window on the shared request window. designSpec gives the
 * base class its table, saved-request query, required fields, data file and print template, and
 * build() then creates the three tab pages that buildPages fills. The Prioridade box shows or
 * hides a block of priority controls. While that box is unticked, fieldsNotWritten holds the
 * priority fields back from the save. The clear, load and show hooks restore the country, date,
 * applicant kind and option pairs. clearDefaults reads the index saved by beforeClear, so it
 * depends on beforeClear running earlier in the same clear.
 */
#include "inpi/design_deposit_petition/frmPedidoDesenho2010.h"

#include "inpi/design_deposit_petition/DesignRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "inpi/request_forms/RequestSheets.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormLook.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString Title = QStringLiteral("Pedido de Registro de Desenho Industrial");

// Gathers every setting the base window needs into one value. The same Title heads the save,
// delete and clear dialogs. The required list pairs the Nome and Título fields with their
// blank-field messages.
inpi::RequestWindowSpec designSpec()
{
    inpi::RequestWindowSpec s;
    s.formName = QStringLiteral("frmPedidoDesenho2010");
    s.heading = QStringLiteral("Pedido de Registro de Desenho Industrial 2010");
    s.tabs = {QStringLiteral("Dados Gerais"), QStringLiteral("Autor/Procurador/Declarações"),
              QStringLiteral("Documentos Anexados")};
    s.table = inpi::designRequestTable();
    s.saveTitle = Title;
    s.deleteTitle = Title;
    s.clearTitle = Title;
    s.saveQuestion = QStringLiteral("Salvar Pedido de Registro de Desenho?");
    s.deleteQuestion = QStringLiteral("Exclui Pedido de Desenho? ");
    s.required = {{QStringLiteral("Nome"), QStringLiteral(" Nome do Depositante não pode ficar em branco ! ")},
                  {QStringLiteral("Título"), QStringLiteral(" Título do Desenho não pode ficar em branco ! ")}};
    s.listByNameAndTitle(QStringLiteral("QryPedDepDesenho"));
    s.dataFileName = QStringLiteral("PedidoDesenho.txt");
    s.templateName = QStringLiteral("RegistroDesenho2010.dot");
    s.printColumns = inpi::designRequestPrintColumns();
    return s;
}

// Caption shared by three check boxes: AnexoCampo, AnexoPrior and AnexoAutor. The other check
// boxes have captions of their own.
const QString Annex = QStringLiteral("Continua em folha anexa");

} // namespace

// The spec is built before the base class is constructed, and build() runs afterwards. The control
// members stay null until buildPages has set them.
frmPedidoDesenho2010::frmPedidoDesenho2010(Globals& globals)
    : RequestWindow(globals, designSpec())
{
    build();
}

// Fills the pages in the order of spec.tabs: general data in pages[0], author, attorney and
// declarations in pages[1], and attached documents in pages[2]. It expects at least three pages.
void frmPedidoDesenho2010::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    inpi::SheetBuilder sheets(*this);

    // ---- Dados Gerais
    QWidget* page = pages[0];
    // twoColumns gives a left and a right vertical layout for the page, and each frame below is
    // stacked into one of them.
    const auto [left, right] = make.twoColumns(page);

    // g is an out-parameter. Each frame helper sets it to the new frame's grid, and
    // g->parentWidget() then gives the frame that parents the controls added to that grid.
    QGridLayout* g = nullptr;
    left->addWidget(
        make.applicantFrame(page, QStringLiteral("1. Dados do Depositante"),
                            {{inpi::HolderName, 1}, {inpi::HolderCnpj, 2},
                             {"Nacionalidade :", "Nacionalidade", 20, "Nacionalidade", nullptr, 2, 2},
                             {"Qualificação :", "Qualificação", 50, "Qualificação", "Nome_Divisão", 3, 0, 3},
                             {inpi::HolderAddress, 4}, {inpi::HolderDistrict, 5}, {inpi::HolderCity, 5, 2},
                             {inpi::HolderPostalCode, 6}, {inpi::HolderState, 6, 2}, {inpi::HolderCountry, 7},
                             {inpi::HolderTelephone, 7, 2}, {inpi::HolderFax, 8},
                             {"Email :", "Email", 30, "Email", "email1", 8, 2}},
                            9, 1, &g));
    // Ten rows of boxes: closer rows leave the column room for the title and
    // the field of application under them.
    g->setVerticalSpacing(3);

    left->addWidget(make.titleFrame(page, QStringLiteral("2. Título"), 3, &g));
    QWidget* f = g->parentWidget();
    // Puts the divided-request number box on row 1 of the title frame's grid.
    make.row(g, 1, QStringLiteral("Pedido dividido : DI"),
             make.textBox(f, QStringLiteral("NumPedDivisão"), 10, QStringLiteral("NumPedDivisão")), 1);

    left->addWidget(make.frame(page, QStringLiteral("3.Campo de Aplicação"), &g));
    f = g->parentWidget();
    ui::MultiLineTextBox* campo = make.linesBox(f, QStringLiteral("CampoAplicação"), QStringLiteral("CampoAplicação"));
    campo->setMaxLength(37);
    // Its 37 characters take two lines: the box keeps the frame low, its
    // mark beside it.
    campo->setMaximumHeight(ui::twips(675));
    g->addWidget(campo, 0, 0);
    g->addWidget(make.checkBox(f, QStringLiteral("AnexoCampo"), Annex, QStringLiteral("AnexoCampo")), 0, 1);

    right->addWidget(make.frame(page, QStringLiteral("4. Prioridades Reivindicadas"), &g));
    f = g->parentWidget();
    // Prioridade is kept as a member because showPriorityBlock and fieldsNotWritten read it, with
    // a value of 1 meaning ticked.
    Prioridade = make.checkBox(f, QStringLiteral("Prioridade"),
                               QStringLiteral("Depositante reivindica as seguintes prioridades :"),
                               QStringLiteral("Prioridade"));
    g->addWidget(Prioridade, 0, 0, 1, 3);
    // Object names and captions of the three column headings. Each label joins m_priorityBlock, so
    // the headings hide along with the rows.
    const char* const captions[][2] = {{"Label4", "País"}, {"Label11", "Número Depósito"}, {"Label14", "Data Depósito"}};
    for (int c = 0; c < 3; ++c) {
        auto* label = new QLabel(QString::fromUtf8(captions[c][1]), f);
        label->setObjectName(QString::fromUtf8(captions[c][0]));
        g->addWidget(label, 1, c);
        m_priorityBlock.push_back(label);
    }
    // Each of the two priority rows uses two grid rows, the controls on the first and a separator
    // line on the second. For example, i = 0 fills rows 2 and 3, i = 1 fills rows 4 and 5, and
    // annexPrior then takes row 6.
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        // The picker and the date box are registered in the Country and DataDep arrays at index i,
        // and their own names are left empty. Their field names are numbered from 1, so i = 0
        // gives país1, numdepósito1 and DataDepósito1.
        ui::DataCombo* country = Country.add(i, make.countryPicker(f, {}, QStringLiteral("país") + n));
        ui::TextBox* number =
            make.textBox(f, ui::arrayName(QStringLiteral("NumDep"), i), 20, QStringLiteral("numdepósito") + n);
        ui::DateBox* date =
            DataDep.add(i, make.dateBox(f, {}, QStringLiteral("DataDepósito") + n, QStringLiteral("Data inválida !")));
        auto* line = new QFrame(f);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        line->setFrameShape(QFrame::HLine);
        g->addWidget(country, 2 + 2 * i, 0);
        g->addWidget(number, 2 + 2 * i, 1);
        g->addWidget(date, 2 + 2 * i, 2);
        g->addWidget(line, 3 + 2 * i, 0, 1, 3);
        m_priorityBlock.insert(m_priorityBlock.end(), {country, number, date, line});
        // The lambda captures this picker only, so each of the two pickers empties only its own
        // text when key code 46 or 27 comes up.
        connect(country, &ui::DataCombo::keyUp, this, [country](int key, Qt::KeyboardModifiers) {
            if (key == 46 || key == 27)
                country->setText(QString());
        });
    }
    ui::CheckBox* annexPrior = make.checkBox(f, QStringLiteral("AnexoPrior"), Annex, QStringLiteral("AnexoPrior"));
    g->addWidget(annexPrior, 6, 0, 1, 3);
    m_priorityBlock.push_back(annexPrior);
    // The block keeps its place while hidden: ticking the claim moves none
    // of the frames under it, so a click aimed at them lands where aimed.
    for (QWidget* w : m_priorityBlock)
        ui::keepPlaceWhenHidden(w);
    connect(Prioridade, &ui::CheckBox::clickEvent, this, [this] { showPriorityBlock(); });
    // Called once here so the block already matches the box's starting state before any click.
    showPriorityBlock();

    // The secrecy pair gets its own group box, so its two options form one group in m_sigilo,
    // apart from the applicant-kind pair.
    auto* secrecy = new QGroupBox(QStringLiteral("5.Sigilo do Pedido"), page);
    auto* secrecyRow = new QHBoxLayout(secrecy);
    // "Não" is unbound: the field holds whether "Sim" is selected.
    Sigilo.add(0, make.optionButton(secrecy, &m_sigilo, 0, {}, QStringLiteral("Sim"), QStringLiteral("Sigilo")));
    Sigilo.add(1, make.optionButton(secrecy, &m_sigilo, 1, {}, QStringLiteral("Não"), {}));
    secrecyRow->addWidget(Sigilo[0]);
    secrecyRow->addWidget(Sigilo[1]);
    secrecyRow->addStretch();
    right->addWidget(secrecy);
    right->addWidget(make.gridFrame(page));

    // ---- Autor/Procurador/Declarações
    // Two columns keep the page within a small screen: the author and both
    // declarations on the left, the attorney with the place and date on the
    // right, in the order of their numbers.
    page = pages[1];
    const auto columns = make.twoColumns(page);
    QVBoxLayout* v = columns.left;
    v->addWidget(make.frame(page, QStringLiteral("6. Autor"), &g));
    f = g->parentWidget();
    make.textBoxes(g, {
        {"Nome :", "Autor", 160, "Autor", 0, 0, 3},
        {"Qualificação :", "QualificaAutor", 16, "QualificaAutor", 1},
        {"CPF/CGC :", "CPFAutor", 15, "CPFAutor", 1, 2},
        {"Nacionalidade :", "NacionAutor", 20, "NacionAutor", 2},
        {"Endereço :", "EnderAutor", 84, "EnderAutor", 3, 0, 3},
        {"Bairro :", "BairroAutor", 20, "BairroAutor", 4},
        {"Cidade :", "CidadeAutor", 30, "CidadeAutor", 4, 2},
        {"CEP :", "CEPAutor", 15, "CEPAutor", 5},
        {"UF :", "UFAutor", 2, "UFAutor", 5, 2},
        {"Telefone :", "TelefAutor", 20, "TelefAutor", 6},
        {"Fax :", "FaxAutor", 20, "FaxAutor", 6, 2},
        {"Email :", "EmailAutor", 30, "EmailAutor", 7},
    });
    // The author's country takes the right half of row 2, beside NacionAutor, which the list above
    // placed alone on that row.
    make.row(g, 2, QStringLiteral("País :"),
             PaísAutor = make.countryPicker(f, QStringLiteral("PaísAutor"), QStringLiteral("PaísAutor")), 2);
    // The country follows the nationality it stands beside.
    QWidget::setTabOrder(control<QWidget>(QStringLiteral("NacionAutor")), PaísAutor);
    QWidget::setTabOrder(PaísAutor, control<QWidget>(QStringLiteral("EnderAutor")));
    // Both boxes sit on row 8, below the last text row, in columns 1 and 3.
    g->addWidget(make.checkBox(f, QStringLiteral("NãoDivulga"), QStringLiteral("Não divulgar nomes"),
                               QStringLiteral("NãoDivulga")),
                 8, 1);
    g->addWidget(make.checkBox(f, QStringLiteral("AnexoAutor"), Annex, QStringLiteral("AnexoAutor")), 8, 3);

    v->addWidget(make.frame(page, QStringLiteral("7. Declaração na forma do Item 3.2"), &g));
    f = g->parentWidget();
    // Each declaration frame holds a multi-line box in column 0 and its "Em anexo" box beside it
    // in column 1.
    g->addWidget(make.linesBox(f, QStringLiteral("Declaração1"), QStringLiteral("Declaração1")), 0, 0);
    g->addWidget(make.checkBox(f, QStringLiteral("AnexoDeclara32"), QStringLiteral("Em anexo"),
                               QStringLiteral("AnexoDeclara32")),
                 0, 1);
    v->addWidget(make.frame(page, QStringLiteral("8. Declaração de divulgação anterior"), &g));
    f = g->parentWidget();
    g->addWidget(make.linesBox(f, QStringLiteral("Declaração2"), QStringLiteral("Declaração2")), 0, 0);
    g->addWidget(make.checkBox(f, QStringLiteral("AnexoDivulgAnterior"), QStringLiteral("Em anexo"),
                               QStringLiteral("AnexoDivulgAnterior")),
                 0, 1);
    v->addStretch();

    v = columns.right;
    v->addWidget(make.frame(page, QStringLiteral("9. Procurador"), &g));
    f = g->parentWidget();
    make.textBoxes(g, {
        {"Nome :", "NomeProc", 160, "NomeProc", 0, 0, 3},
        {"CPF/CGC :", "CPFProc", 14, "CPFProc", 1, 0, 3},
        {"API/OAB :", "APIProc", 15, "APIProc", 2, 0, 3},
        {"Endereço :", "EnderProc", 50, "EnderProc", 3, 0, 3},
        {"Bairro :", "BairroProc", 20, "BairroProc", 4, 0, 3},
        {"Cidade :", "CidadeProc", 30, "CidadeProc", 5, 0, 3},
        {"CEP :", "CEPProc", 14, "CEPProc", 6},
        {"Telefone :", "TelefProc", 20, "TelefProc", 7, 0, 3},
        {"Fax :", "faxProc", 20, "faxProc", 8, 0, 3},
        {"Email :", "EmailProc", 30, "EmailProc", 9, 0, 3},
    });
    // Created apart from the list so its width can be capped at 600 twips. It then shares row 6
    // with CEPProc.
    ui::TextBox* ufProc = make.textBox(f, QStringLiteral("UFProc"), 2, QStringLiteral("UFProc"), false);
    ufProc->setMaximumWidth(ui::twips(600));
    make.row(g, 6, QStringLiteral("UF :"), ufProc, 2);
    // Column 1 takes all of the grid's spare width.
    g->setColumnStretch(1, 1);
    // The state follows the postal code it stands beside.
    QWidget::setTabOrder(control<QWidget>(QStringLiteral("CEPProc")), ufProc);
    QWidget::setTabOrder(ufProc, control<QWidget>(QStringLiteral("TelefProc")));

    v->addWidget(make.placeAndDateFrame(page, QStringLiteral("13. Local e Data"), true));
    v->addStretch();

    // ---- Documentos Anexados
    page = pages[2];
    v = new QVBoxLayout(page);
    v->addWidget(make.frame(page, QStringLiteral("11. Documentos Anexados"), &g));
    f = g->parentWidget();
    // The two kind options sit in their own zero-margin row that spans four grid columns above the
    // document rows.
    auto* kind = new QWidget(f);
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->setContentsMargins(0, 0, 0, 0);
    // "Pessoa Jurídica" is unbound: the field holds whether "Pessoa Física" is selected.
    PessoaFísica.add(
        0, make.optionButton(kind, &m_pessoa, 0, {}, QStringLiteral("Pessoa Física"), QStringLiteral("PessoaFísica")));
    PessoaFísica.add(1, make.optionButton(kind, &m_pessoa, 1, {}, QStringLiteral("Pessoa Jurídica"), {}));
    kindRow->addWidget(PessoaFísica[0]);
    kindRow->addWidget(PessoaFísica[1]);
    kindRow->addStretch();
    g->addWidget(kind, 0, 0, 1, 4);
    // For each document: its caption, the field of its mark, and the field of its sheet count.
    const char* const docs[][3] = {
        {"Guia de Recolhimento", "guia", "flsguia"},
        {"Procuração", "procuração", "flsprocuração"},
        {"Documentos de Prioridade", "docprioridade", "flsdocprioridade"},
        {"Relatório descritivo", "relatdescritivo", "flsrelatdescritivo"},
        {"Reivindicações", "reivindica", "flsreivindica"},
        {"Desenhos ou Fotografias em preto e branco", "Desenhospb", "flsdesenhospb"},
        {"Desenhos ou Fotografias em cores", "Desenhoscores", "flsdesenhoscores"},
        {"Outros (especificar)", "outros", "flsoutros"},
    };
    // Created before the loop so the eighth document can take it as its extra control.
    // sheets.document gets row i + 1, so i = 7 lands on row 8, the same row where OutrosDocs sits
    // in column 3.
    OutrosDocs = make.textBox(f, QStringLiteral("OutrosDocs"), 22, QStringLiteral("OutrosDocs"));
    g->addWidget(OutrosDocs, 8, 3);
    for (int i = 0; i < 8; ++i)
        sheets.document(g, i + 1, i, QString::fromUtf8(docs[i][0]), QString::fromUtf8(docs[i][1]),
                        QString::fromUtf8(docs[i][2]), i == 7 ? OutrosDocs : nullptr);
    g->setColumnStretch(3, 1);
    sheets.keepDocumentPlaces();
    v->addWidget(sheets.sheetTotalFrame(page,
                                        QStringLiteral("12. Total de folhas anexadas referentes aos campos 10 e 11"),
                                        QStringLiteral("totalfls")));
    v->addStretch();
}

// Shows every widget of the block only when Prioridade's value is 1. Any other value hides them
// all.
void frmPedidoDesenho2010::showPriorityBlock()
{
    const bool shown = Prioridade->value() == 1;
    for (QWidget* w : m_priorityBlock)
        w->setVisible(shown);
}

// With the claim ticked, the empty list holds nothing back. Otherwise the fields named by
// designPriorityFields are left out of the save.
QStringList frmPedidoDesenho2010::fieldsNotWritten() const
{
    // Without claimed priorities the row keeps whatever priorities it held.
    return Prioridade->value() == 1 ? QStringList() : inpi::designPriorityFields();
}

// Records which applicant-kind option is selected so clearDefaults can restore it. The value stays
// -1 until the first clear.
void frmPedidoDesenho2010::beforeClear()
{
    m_pessoaBeforeClear = m_pessoa.selectedIndex();
}

void frmPedidoDesenho2010::clearDefaults()
{
    // After a clear, the country returns to BR and the place-and-date field to today's date.
    País->setBoundText(QStringLiteral("BR"));
    DataLocal->setText(text::formatDate(ui::today()));
    // The applicant's kind survives a clear; "Não" of the secrecy stays as it was.
    m_pessoa.setSelectedIndex(m_pessoaBeforeClear);
}

// Load-time defaults: country BR, a sheet total of 0, secrecy "Sim" selected and the priority
// claim unticked.
void frmPedidoDesenho2010::setUpAtLoad()
{
    País->setBoundText(QStringLiteral("BR"));
    TotFls->setText(QStringLiteral("0"));
    Sigilo[0]->setValue(true);
    Prioridade->setValue(0);
}

// The second option of each pair is bound to no field, so it is selected here whenever the first
// is off. The row itself is not read.
void frmPedidoDesenho2010::requestShown(const db::RowImage& row)
{
    // One option of each pair is always selected by a loaded request.
    if (!Sigilo[0]->value())
        Sigilo[1]->setValue(true);
    if (!PessoaFísica[0]->value())
        PessoaFísica[1]->setValue(true);
    Q_UNUSED(row)
}

void frmPedidoDesenho2010::onActivate()
{
    // Coming back to the window reloads the grid's request, unless it was cleared.
    GridRegExist->takeFocus();
}

} // namespace orv
