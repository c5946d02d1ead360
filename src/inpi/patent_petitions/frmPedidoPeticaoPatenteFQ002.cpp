/*
 * Builds the general patent petition window, form FQ002, on RequestWindow from the spec that
 * fq002Spec returns. It has four tabs: the party, title, nature and process reference; the
 * attorney and the sequence-listing mark; then items 1 to 24 and items 25 to 35 of what is
 * requested or presented, each with a sheet count. The Processo combo takes its numbers from the
 * Patentes list that setUpAtLoad loads, and a pick runs BuscaProcesso, which fills the number,
 * filing date, reference, holder and title. Clicking an item's mark runs markChanged. Items 6, 7,
 * 10, 13, 17 and 35 have further rows, which itemsFrame keeps in m_further and the end of
 * buildPages fills.
 */
#include "inpi/patent_petitions/frmPedidoPeticaoPatenteFQ002.h"

#include "inpi/patent_petitions/PetitionRequests.h"
#include "inpi/patent_petitions/ProcessPicker.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "inpi/request_forms/RequestSheets.h"
#include "platform/db/Database.h"
#include "platform/db/RowImage.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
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

// Only rows marked as patents, in number order, so the picker lists no design numbers.
const QString PatentProcessList = QStringLiteral("SELECT Num_Patente_Desenho, IsPatente FROM PatentesDesenhos "
                                                 "WHERE IsPatente <> 0 ORDER BY Num_Patente_Desenho");

// Indexed by item number minus one: item 1 is entry 0 and item 35 is entry 34.
const char* const ItemCaptions[35] = {
    "Modificações no Relatório Descritivo",
    "Modificações nas Reivindicações",
    "Modificações nos Desenhos",
    "Modificações no Resumo",
    "Esclarecimentos / razões",
    "Cumprimento ou Contestação de Exigência",
    "Desarquivamento, arquivado na ",
    "Documentos de Prioridade",
    "Documentos de Cessão",
    "Exame do Pedido com",
    "Expedição de Carta Patente / Certificado de Adição",
    "Guia(s) de Recolhimento (uma para cada serviço",
    "Manifestação sôbre Ciência RPI",
    "Procuração",
    "Destituição e/ou novo Procurador",
    "Publicação Antecipada",
    "Listagem de sequências em arquivo eletrônico",
    "Código de controle alfanumérico no formato de código de barras ref listagem de sequências",
    "Listagem de sequências em formato impresso",
    "Listagem de Sequências - Declaração de acordo com Resolução INPI 70/2013",
    "Cópia oficial do Pedido depositado",
    "Caducidade da Patente/Certificado de Adição",
    "Contestação de Caducidade / Nulidade",
    "Nulidade da Patente/Certificado de Adição",
    "Recurso contra o Indeferimento",
    "Recurso contra o Arquivamento",
    "Recurso (outros)",
    "Renúncia da Patente",
    "Restauração de Pedido / Patente",
    "Retirada do Pedido",
    "Subsídio ao Exame Técnico",
    "Aditamento",
    "Tradução",
    "Oferta de Licença",
    "Outros Documentos (especificar)",
};

// Only these members are set. countCheck is off, and the number, name and title are required, each
// with its own message for when it is blank.
inpi::RequestWindowSpec fq002Spec()
{
    inpi::RequestWindowSpec s;
    s.formName = QStringLiteral("frmPedidoPetiçãoPatenteFQ002");
    s.heading = QStringLiteral("Petição de Patente - FQ002");
    s.tabs = {QStringLiteral("Dados Gerais"), QStringLiteral("Procurador/List Seq Biológicas"),
              QStringLiteral("Apresenta / Requer"), QStringLiteral("Apresenta / Requer (cont)")};
    s.table = inpi::generalPetitionTable();
    s.saveTitle = QStringLiteral("Petição Relacionada com Pedido - FQ002");
    s.deleteTitle = QStringLiteral("Petição de Patente ou de Certificado de Adição");
    s.clearTitle = QStringLiteral("Petição de Patente");
    s.saveQuestion = QStringLiteral("Salvar Petição de Patente?");
    s.deleteQuestion = QStringLiteral("Exclui Petição? ");
    s.deletedMessage = QStringLiteral("Petição excluída com sucesso !");
    s.countCheck = false;
    s.required = {{QStringLiteral("NumProcesso"), QStringLiteral(" Número do Processo não pode ficar em branco ! "),
                   true, true, inpi::NatureOf::Patents},
                  {QStringLiteral("Nome"), QStringLiteral(" Nome do Depositante não pode ficar em branco ! ")},
                  {QStringLiteral("Título"), QStringLiteral(" Título da Invenção não pode ficar em branco ! ")}};
    s.listByNumber(QStringLiteral("QryPetiçãoPatente"));
    s.dataFileName = QStringLiteral("PedidoPetiçãoPatente.txt");
    s.templateName = QStringLiteral("DIRPA-FQ002_Peticao.dot");
    s.printColumns = inpi::generalPetitionPrintColumns();
    return s;
}

// Used only on the rows that indentedRow made for items with further boxes. Their layout is taken
// to be a QHBoxLayout, so each widget added here sits after what the row already holds.
void addToRow(QWidget* holder, QWidget* w)
{
    static_cast<QHBoxLayout*>(holder->layout())->addWidget(w);
}

} // namespace

frmPedidoPetiçãoPatenteFQ002::frmPedidoPetiçãoPatenteFQ002(Globals& globals)
    : RequestWindow(globals, fq002Spec())
{
    // Named before build lays out the reference rows that are bound to it.
    Patentes.setObjectName(QStringLiteral("Patentes"));
    build();
}

QGroupBox* frmPedidoPetiçãoPatenteFQ002::itemsFrame(inpi::SheetBuilder& sheets, QWidget* page, int first, int last,
                                                    int columns)
{
    std::vector<QGridLayout*> grids;
    QGroupBox* box = sheets.documentColumns(page, QStringLiteral("6. O que se Requer / Apresenta"), columns, grids);
    // The item count divided by the columns, rounded up. Items 1 to 24 in 2 columns give (24 - 1 +
    // 2) / 2 = 12, so items 1 to 12 fill the first grid and 13 to 24 the second. Items 25 to 35 in
    // one column give 11, all in a single grid.
    const int perColumn = (last - first + columns) / columns;
    QGridLayout* g = nullptr;
    int line = 0;
    for (int n = first; n <= last; ++n) {
        // After every perColumn items, the next grid from documentColumns is taken and the line
        // starts again at the top.
        if ((n - first) % perColumn == 0) {
            g = grids[(n - first) / perColumn];
            line = 0;
        }
        QWidget* further = nullptr;
        // Only these items get a further row. It is stored by item number so that buildPages can
        // fill it once both item pages exist.
        if (n == 6 || n == 7 || n == 10 || n == 13 || n == 17 || n == 35) {
            further = sheets.indentedRow(g->parentWidget());
            m_further[n] = further;
        }
        // The sequence listing's discs and the other documents' text wait for
        // the user; the other further boxes take the focus.
        sheets.columnDocument(g, line, n, QString::fromUtf8(ItemCaptions[n - 1]), inpi::generalPetitionMarkField(n),
                              inpi::generalPetitionCountField(n), further, further, n != 17 && n != 35);
        if (auto* label = g->parentWidget()->findChild<QLabel*>(ui::arrayName(QStringLiteral("Label32"), n)))
            label->setObjectName(ui::arrayName(QStringLiteral("FlsLbl"), n));
        // n is captured by value, so each mark's click reports its own item.
        connect(Documento[n], &ui::CheckBox::clickEvent, this, [this, n] { markChanged(n); });
    }
    return box;
}

void frmPedidoPetiçãoPatenteFQ002::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    inpi::SheetBuilder sheets(*this);

    // ---- Dados Gerais
    QWidget* page = pages[0];
    const auto [left, right] = make.twoColumns(page);

    left->addWidget(make.applicantFrame(page, QStringLiteral("1. Interessado"),
                                        {{inpi::HolderName, 1},
                                         {"Qualificação :", "QualifTit", 30, "QualifTit", "Nome_Divisão", 2},
                                         {inpi::HolderCnpj, 2, 2}, {inpi::HolderAddress, 3}, {inpi::HolderCity, 4},
                                         {inpi::HolderState, 4, 2}, {inpi::HolderCountry, 5},
                                         {inpi::HolderPostalCode, 5, 2}, {inpi::HolderTelephone, 6},
                                         {inpi::HolderFax, 6, 2},
                                         {"Email :", "EmailTit", 50, "EmailTit", "email1", 7, 0, 3}},
                                        8, 1));
    left->addWidget(make.titleFrame(
        page, QStringLiteral("3. Título da Invenção, do Modelo de Utilidade ou do Certificado de Adição")));
    Título->setMaximumHeight(ui::twips(3600)); // a long title shows whole
    right->addWidget(make.natureFrame(page, Natureza, &m_natureza, true));

    QGridLayout* g = nullptr;
    right->addWidget(make.frame(page, QStringLiteral("2.1. Referência"), &g));
    QWidget* f = g->parentWidget();
    auto* refRow = new QHBoxLayout;
    refRow->addWidget(
        Ref.add(0, make.optionButton(f, &m_ref, 0, {}, QStringLiteral("Pedido"), QStringLiteral("pedido"))));
    refRow->addWidget(
        Ref.add(1, make.optionButton(f, &m_ref, 1, {}, QStringLiteral("Patente"), QStringLiteral("Patente"))));
    refRow->addStretch();
    g->addLayout(refRow, 0, 0, 1, 2);
    // The process rows start at grid row 1, under the reference options in row 0, and are bound to
    // the Patentes list. The picker, number box and filing date box they return become the
    // window's members.
    const auto reference = make.processReferenceRows(g, 1, &Patentes);
    Processo = reference.picker;
    NumProcesso = reference.number;
    DataDepósito = reference.filing;
    // In ProcessPickerSetup's order: the back-end database, the program's shared type-ahead
    // buffer, BuscaProcesso as the pick, and NumProcesso as the box focused after a pick by Enter
    // or the mouse.
    inpi::ProcessPickerSetup picker{G.BackEndDatabase.get(), &G.TypeAheadBuffer, [this] { BuscaProcesso(); },
                                    NumProcesso};
    // Limits the picker to patent process numbers, matching the patents-only list that Patentes
    // loads.
    picker.patentsOnly = true;
    inpi::wireProcessPicker(Processo, picker);
    right->addWidget(make.gridFrame(page), 1);

    // ---- Procurador/List Seq Biológicas
    page = pages[1];
    auto* v = new QVBoxLayout(page);
    v->addWidget(make.attorneyFrame(page, QStringLiteral("5. Procurador"), {"CNPJ/CPF :", 20, 14, 50}));
    v->addWidget(ListSeq = make.checkBox(page, QStringLiteral("ListSeq"),
                                         QStringLiteral("4. Listagem de Sequências Biológicas(informe nos itens 6.17 a "
                                                        "6.20 os documentos anexados, se houver)"),
                                         QStringLiteral("ListSeq")));
    v->addStretch();

    // ---- Apresenta / Requer
    page = pages[2];
    v = new QVBoxLayout(page);
    // Items 1 to 24 go in two columns of 12; the continuation tab takes items 25 to 35 in a single
    // column.
    v->addWidget(itemsFrame(sheets, page, 1, 24, 2));
    v->addStretch();

    // ---- Apresenta / Requer (cont)
    page = pages[3];
    v = new QVBoxLayout(page);
    v->addWidget(itemsFrame(sheets, page, 25, 35, 1));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("7. Total de Folhas anexadas:"), page));
    bottom->addWidget(sheets.totalBox(page, QStringLiteral("TotFls")));
    bottom->addStretch();
    v->addLayout(bottom);
    v->addWidget(make.placeAndDateFrame(page, QStringLiteral("8. Local e Data")));
    v->addStretch();

    // The further boxes, bound after every mark so that a loaded petition's
    // values stand after the marks have shown, hidden or emptied them.
    for (int n : {6, 7, 13}) {
        QWidget* holder = m_further[n];
        // For example, n = 13 gives "I613", so both the boxes and the fields given with them are
        // named I613NumRPI and I613DataRPI.
        const QString item = QStringLiteral("I6") + QString::number(n);
        addToRow(holder, new QLabel(QStringLiteral("RPI :"), holder));
        ui::TextBox* number =
            make.textBox(holder, item + QStringLiteral("NumRPI"), 4, item + QStringLiteral("NumRPI"), false);
        number->setMaximumWidth(ui::twips(600));
        addToRow(holder, number);
        addToRow(holder, new QLabel(QStringLiteral("de "), holder));
        ui::DateBox* date = make.dateBox(holder, item + QStringLiteral("DataRPI"), item + QStringLiteral("DataRPI"),
                                         QStringLiteral("Data inválida !"));
        date->setMaximumWidth(ui::twips(1300));
        addToRow(holder, date);
        static_cast<QHBoxLayout*>(holder->layout())->addStretch();
        // The focus that the row takes is passed on to its RPI number box.
        holder->setFocusProxy(number);
        (n == 6 ? I66NumRPI : n == 7 ? I67NumRPI : I613NumRPI) = number;
        (n == 6 ? I66DataRPI : n == 7 ? I67DataRPI : I613DataRPI) = date;
        if (n == 7) {
            // Item 10's number of claims comes between those of items 7 and 13.
            QWidget* claims = m_further[10];
            I610Reivindica =
                make.textBox(claims, QStringLiteral("I610Reivindica"), 3, QStringLiteral("I610Reivindica"), false);
            I610Reivindica->setMaximumWidth(ui::twips(600));
            addToRow(claims, I610Reivindica);
            addToRow(claims, new QLabel(QStringLiteral("reinvidicações"), claims));
            static_cast<QHBoxLayout*>(claims->layout())->addStretch();
            claims->setFocusProxy(I610Reivindica);
        }
    }
    QWidget* others = m_further[35];
    I635Outros = make.linesBox(others, QStringLiteral("I635Outros"), QStringLiteral("I635Outros"));
    // At most 255 characters, and focusing the box does not select the text already in it.
    I635Outros->setMaxLength(255);
    I635Outros->setSelectAllOnFocus(false);
    I635Outros->setMaximumHeight(ui::twips(700));
    addToRow(others, I635Outros);
    // Neither the discs row nor the others row gets a focus proxy, matching the items whose
    // further boxes wait for the user.
    QWidget* discs = m_further[17];
    addToRow(discs, new QLabel(QStringLiteral("nº de CDs ou DVDs (original e cópia)"), discs));
    NumCDs = make.numberBox(discs, QStringLiteral("NumCDs"), 3, QStringLiteral("NumCDs"));
    NumCDs->setMaximumWidth(ui::twips(600));
    addToRow(discs, NumCDs);
    static_cast<QHBoxLayout*>(discs->layout())->addStretch();
    // Tab reaches an item's further boxes right after its sheet box, as they stand.
    const std::pair<int, std::vector<QWidget*>> chains[] = {{6, {I66NumRPI, I66DataRPI}},
                                                            {7, {I67NumRPI, I67DataRPI}},
                                                            {10, {I610Reivindica}},
                                                            {13, {I613NumRPI, I613DataRPI}},
                                                            {17, {NumCDs}},
                                                            {35, {I635Outros}}};
    // Each chain starts at the item's sheet box. For item 6, Tab goes Fls[6], then I66NumRPI, then
    // I66DataRPI, and then on to whatever followed Fls[6] before.
    for (const auto& [n, boxes] : chains) {
        QWidget* before = Fls[n];
        for (QWidget* box : boxes) {
            setTabOrder(before, box);
            before = box;
        }
    }
    // Runs last, once every item's sheet box and further box has been made.
    sheets.keepDocumentPlaces();
}

void frmPedidoPetiçãoPatenteFQ002::markChanged(int n)
{
    // A value of 1 is the marked state; any other value takes the unmarked branch.
    if (Documento[n]->value() == 1) {
        // A newly marked item starts without sheets.
        Fls[n]->clear();
        return;
    }
    // Unmarked, the item's details go with it; the number of discs stays.
    switch (n) {
    case 6:
        I66NumRPI->clear();
        I66DataRPI->clear();
        break;
    case 7:
        I67NumRPI->clear();
        I67DataRPI->clear();
        break;
    case 10:
        I610Reivindica->clear();
        break;
    case 13:
        I613NumRPI->clear();
        I613DataRPI->clear();
        break;
    case 35:
        I635Outros->setText(QString());
        break;
    // Items without a further row need nothing beyond their count box.
    default:
        break;
    }
}

void frmPedidoPetiçãoPatenteFQ002::setUpAtLoad()
{
    // The list needs its database and query before refresh. A failed refresh is reported, and the
    // defaults below are still put.
    Patentes.setDatabase(G.BackEndDatabase.get());
    Patentes.setRecordSource(PatentProcessList);
    try {
        Patentes.refresh();
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
    }
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    Ref[0]->setValue(true);
    // Only the load starts the sheet total at 0; clearDefaults does not reset it.
    TotFls->setText(QStringLiteral("0"));
}

void frmPedidoPetiçãoPatenteFQ002::clearDefaults()
{
    Ref[0]->setValue(true);
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    DataLocal->setText(text::formatDate(ui::today()));
}

void frmPedidoPetiçãoPatenteFQ002::BuscaProcesso()
{
    const QString number = Processo->text();
    if (number.isEmpty())
        return;
    std::optional<inpi::PatentProcess> process;
    std::optional<db::RowImage> holder;
    // Both lookups run before any box changes, so a database error in either one shows its message
    // and leaves the window untouched.
    try {
        process = inpi::patentProcess(*G.BackEndDatabase, number);
        // A holder code of 0 is taken as no holder, and no client lookup is made.
        if (process && process->holder != 0)
            holder = db::findRowImage(*G.BackEndDatabase, QStringLiteral("Clientes"),
                                      QStringLiteral("Código_Titular = ?"), {process->holder});
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (!process)
        return; // no patent of the register: the boxes stay as they are
    NumProcesso->setText(number);
    DataDepósito->setText(process->deposit.isValid() ? text::formatDate(process->deposit) : QString());
    // The same two options the defaults reset to Pedido: option 0 when the process is an
    // application, option 1 otherwise.
    Ref[process->application ? 0 : 1]->setValue(true);
    if (process->holder != 0) {
        // The holder code is bound into Selec_Titular even when no client row was found; the party
        // boxes then stay as they are.
        Selec_Titular->setBoundText(QString::number(process->holder));
        if (holder)
            fillFromHolder(*holder);
    }
    Título->setText(process->title);
}

} // namespace orv
