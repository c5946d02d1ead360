/*
 * Builds the window for a request to return a time limit in a patent matter, on top of
 * PetitionWindow. The constructor passes a fixed setup and then calls build, which lays out the
 * single page through buildPages. setUpAtLoad and clearDefaults put the starting values.
 * extraSaveChecks adds the nature and name checks a save must pass, and completeValues rewrites
 * the process number into its stored form before the values are written.
 */
#include "inpi/patent_petitions/frmPedidoDevolucaoPrazo.h"

#include "inpi/patent_petitions/PetitionRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"
#include "startup/Globals.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv {

namespace {

// Built fresh for each window, with the strings in the order PetitionWindowSetup declares its
// members; the tab list has one entry, so buildPages receives a single page.
inpi::PetitionWindowSetup returnOfDeadlineSetup()
{
    return {QStringLiteral("frmPedidoDevoluçãoPrazo"),
            QStringLiteral("Pedido de Devolução de Prazo Patentes"),
            {QStringLiteral("Dados Gerais")},
            inpi::returnOfDeadlineTable(),
            QStringLiteral("Pedido de Devolução de Prazo"),
            QStringLiteral("Salvar Pedido de Devolução de Prazo?"),
            QStringLiteral("FormPedidoDevoluçãoPrazo"),
            QStringLiteral("PedidoDevoluçãoPrazo.dot"),
            inpi::returnOfDeadlinePrintColumns()};
}

} // namespace

frmPedidoDevoluçãoPrazo::frmPedidoDevoluçãoPrazo(Globals& globals)
    : PetitionWindow(globals, returnOfDeadlineSetup())
{
    // Called here rather than in the base constructor, because only while this class is being
    // constructed does the virtual buildPages reach the override below.
    build();
}

void frmPedidoDevoluçãoPrazo::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    QWidget* page = pages[0];
    // Two columns keep the window within a small screen: the requests and
    // the interested party on the left, the request's own data on the right.
    const auto columns = make.twoColumns(page);
    // v starts as the left column and is switched to the right one further down, so every frame
    // added through v in between lands on the left.
    QVBoxLayout* v = columns.left;

    v->addWidget(make.gridFrame(page));
    QGridLayout* g = nullptr;
    columns.right->addWidget(make.frame(page, QStringLiteral("Referência"), &g));
    // The grid sits on the frame that make.frame returned, so its parent widget is that frame,
    // which becomes the parent of the boxes made next.
    QWidget* f = g->parentWidget();
    auto* refRow = new QHBoxLayout;
    // Both options share m_ref, so marking one unmarks the other; index 0, Pedido, is the one the
    // defaults mark.
    refRow->addWidget(
        Ref.add(0, make.optionButton(f, &m_ref, 0, {}, QStringLiteral("Pedido"), QStringLiteral("pedido"))));
    refRow->addWidget(
        Ref.add(1, make.optionButton(f, &m_ref, 1, {}, QStringLiteral("Patente"), QStringLiteral("Patente"))));
    g->addLayout(refRow, 0, 1);
    make.row(g, 1, QStringLiteral("Número :"),
             NumProcesso = make.textBox(f, QStringLiteral("NumProcesso"), 16, QStringLiteral("NumProcesso")));
    make.row(g, 2, QStringLiteral("Data :"),
             DataDepósito = make.dateBox(f, QStringLiteral("DataDepósito"), QStringLiteral("DataDepósito"),
                                         QStringLiteral("Data de depósito inválida !")));

    v->addWidget(make.frame(page, QStringLiteral("Dados do Interessado"), &g));
    f = g->parentWidget();
    make.row(g, 0, QStringLiteral("Titular :"), make.holderPicker(f), 0, 3);
    make.row(g, 1, QStringLiteral("Nome :"),
             Nome = make.textBox(f, QStringLiteral("Nome"), 160, QStringLiteral("Nome")), 0, 3);
    make.textBoxes(g,
                   {{"CNPJ/CPF :", "CNPJ", 14, "CNPJ", 2},
                    {"Endereço :", "Endereço", 50, "Endereço", 3, 0, 3},
                    {"Cidade :", "Cidade", 30, "Cidade", 4},
                    {"CEP :", "CEP", 9, "CEP", 4, 2}});
    make.row(g, 5, QStringLiteral("UF :"), make.upperBox(f, QStringLiteral("UF"), 2, QStringLiteral("UF")));
    make.row(g, 5, QStringLiteral("País :"),
             País = make.countryPicker(f, QStringLiteral("País"), QStringLiteral("País")), 2);
    make.textBoxes(g, {{"Telefone :", "Telefone", 20, "Telefone", 6}, {"Fax :", "Fax", 20, "Fax", 6, 2}});
    // Each pair names a holder field and a box, and each box is looked up by its name, so this
    // loop must run after all the boxes above have been made.
    for (const inpi::HolderCopy& c : inpi::holderBlockCopies())
        copyFromHolder({QString::fromUtf8(c.holderField)}, control<QWidget>(QString::fromUtf8(c.box)));
    v->addStretch();

    v = columns.right;
    v->addWidget(make.placeAndDateFrame(page, QStringLiteral("Local e Data"), true));

    v->addWidget(make.frame(page, QStringLiteral("Requer"), &g));
    f = g->parentWidget();
    g->addWidget(Especific = make.linesBox(f, QStringLiteral("Especific"), QStringLiteral("Especific")), 0, 0);
    Especific->setMaxLength(250);

    v->addWidget(make.frame(page, QStringLiteral("RPI que publicou o despacho/decisão "), &g));
    f = g->parentWidget();
    make.row(g, 0, QStringLiteral("RPI "),
             NumRPI = make.textBox(f, QStringLiteral("NumRPI"), 4, QStringLiteral("NumRPI")));
    make.row(g, 0, QStringLiteral("de"),
             DataRPI = make.dateBox(f, QStringLiteral("DataRPI"), QStringLiteral("DataRPI"),
                                    QStringLiteral("Data inválida !")),
             2);

    v->addWidget(make.frame(page, QStringLiteral("Justificativa"), &g));
    f = g->parentWidget();
    g->addWidget(Justificativa = make.linesBox(f, QStringLiteral("Justificativa"), QStringLiteral("Justificativa")), 0,
                 0);
    Justificativa->setMaxLength(250);
    g->addWidget(CompAnexo = make.checkBox(f, QStringLiteral("CompAnexo"), QStringLiteral("Comprovante em Anexo"),
                                           QStringLiteral("CompAnexo")),
                 1, 0);
    v->addStretch();
}

void frmPedidoDevoluçãoPrazo::setUpAtLoad()
{
    // A newly loaded window starts with Brazil as the country, Pedido as the reference and the
    // proof box unchecked.
    País->setBoundText(QStringLiteral("BR"));
    Ref[0]->setValue(true);
    CompAnexo->setValue(0);
}

void frmPedidoDevoluçãoPrazo::clearDefaults()
{
    Ref[0]->setValue(true);
    País->setBoundText(QStringLiteral("BR"));
    // Unlike setUpAtLoad, a clear also puts today's date in the place-and-date box and leaves the
    // proof box as it is.
    DataLocal->setText(text::formatDate(ui::today()));
}

bool frmPedidoDevoluçãoPrazo::extraSaveChecks()
{
    // A failed nature check returns at once, so a save shows at most one refusal; for a blank
    // name, refuse's result is what the save gets.
    if (!natureChecked())
        return false;
    if (Nome->text().isEmpty())
        return refuse(QStringLiteral(" Nome do Interessado não pode ficar em branco ! "), Nome);
    return true;
}

void frmPedidoDevoluçãoPrazo::completeValues(QVariantMap& values) const
{
    // The number is kept whole, its nature in upper case, and found again by
    // that same text; the box shows it so once the save reloads it.
    values.insert(QStringLiteral("NumProcesso"), inpi::storedProcessNumber(NumProcesso->text()));
}

} // namespace orv
