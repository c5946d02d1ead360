/*
 * Builds the window for a photocopy request on a design process, stored in the shared photocopy
 * table. photocopySpec adapts the common design spec to a number box named NumProcesso1, and
 * buildPages lays out one page in two columns. Of the two reference boxes, only Ref1 is stored.
 * Click handlers keep Ref2 its opposite while editing, and requestShown sets it again from Ref1
 * when a row is shown.
 */
#include "inpi/design_transfer_copies/frmPedidoFotocopiaDI2010.h"

#include "inpi/design_transfer_copies/DesignSharedRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "platform/text/Dates.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/Services.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orv {

namespace {

inpi::RequestWindowSpec photocopySpec()
{
    inpi::RequestWindowSpec s = inpi::designFrameSpec({QStringLiteral("frmPedidoFotocópiaDI2010"),
                                                       QStringLiteral("Pedido Fotocópia Desenho Industrial"),
                                                       inpi::designPhotocopyTable(),
                                                       QStringLiteral("QryFotocópiaDesenho"),
                                                       QStringLiteral("Petição de Fotocópia DI"),
                                                       QStringLiteral("Salvar Pedido de Fotocópia DI?"),
                                                       QStringLiteral("Pedido Fotocópia DI"),
                                                       QStringLiteral("PedidoFotocópiaDI2010.txt"),
                                                       QStringLiteral("PedidoFotocópiaDI2010.dot")});
    // The number's box is NumProcesso1; a delete without a number does nothing,
    // and a refused one sends the user back to the grid.
    s.required[0].control = QStringLiteral("NumProcesso1");
    // The number box is named NumProcesso1 but bound to the NumProcesso field, so the required
    // check and the identity both name the box, not the field.
    s.identityControls = {QStringLiteral("NumProcesso1")};
    s.deleteNeedsIdentity = true;
    s.deleteRefusalFocus = QStringLiteral("GridRegExist");
    s.printColumns = inpi::designPhotocopyPrintColumns();
    return s;
}

} // namespace

frmPedidoFotocópiaDI2010::frmPedidoFotocópiaDI2010(Globals& globals)
    : RequestWindow(globals, photocopySpec())
{
    build();
}

void frmPedidoFotocópiaDI2010::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    QWidget* page = pages[0];
    const auto [left, right] = make.twoColumns(page);
    left->addWidget(make.gridFrame(page));

    left->addWidget(make.designPartyFrame(page, true));
    QGridLayout* g = nullptr;
    QWidget* f = nullptr;

    right->addWidget(make.frame(page, QStringLiteral("Documento, Quantidade  Observações"), &g));
    f = g->parentWidget();
    // Both sheet-type buttons share m_sheets as one group. They are bound to flsimples and
    // flautent, each printed as its own mark.
    TipoFls.add(0,
                make.optionButton(f, &m_sheets, 0, {}, QStringLiteral("Folhas Simples"), QStringLiteral("flsimples")));
    TipoFls.add(
        1, make.optionButton(f, &m_sheets, 1, {}, QStringLiteral("Folhas Autenticadas"), QStringLiteral("flautent")));
    g->addWidget(TipoFls[0], 0, 0);
    g->addWidget(TipoFls[1], 0, 1);
    ui::MultiLineTextBox* documents = make.linesBox(f, QStringLiteral("Especific"), QStringLiteral("Especific"));
    // The document list stops at 250 characters and spans both columns of row 1.
    documents->setMaxLength(250);
    g->addWidget(documents, 1, 0, 1, 2);

    right->addWidget(make.frame(page, QStringLiteral(" Referência : Pedido de Fotocópia"), &g));
    f = g->parentWidget();
    g->addWidget(Ref1 = make.checkBox(f, QStringLiteral("Ref1"), QStringLiteral("Pedido"), QStringLiteral("Ref1")), 0,
                 1);
    // Only the first box is stored: the second always shows its opposite.
    g->addWidget(Ref2 = make.checkBox(f, QStringLiteral("Ref2"), QStringLiteral("Registro"), {}), 0, 3);
    // Clicking either box sets the other to its opposite: Ref1 at 1 puts Ref2 at 0, and Ref1 at 0
    // puts Ref2 at 1.
    connect(Ref1, &ui::CheckBox::clickEvent, this, [this] { Ref2->setValue(Ref1->value() == 1 ? 0 : 1); });
    connect(Ref2, &ui::CheckBox::clickEvent, this, [this] { Ref1->setValue(Ref2->value() == 1 ? 0 : 1); });
    make.row(g, 1, QStringLiteral("Número :"),
        NumProcesso1 = make.textBox(f, QStringLiteral("NumProcesso1"), 16, QStringLiteral("NumProcesso"), false), 0, 3);
    make.row(g, 2, QStringLiteral("Data :"),
             make.dateBox(f, QStringLiteral("DataDepósito1"), QStringLiteral("DataDepósito1"),
                          QStringLiteral("Data de depósito inválida !")),
             0, 3);

    right->addWidget(make.placeAndDateFrame(page, QStringLiteral("Local e Data"), true));
}

void frmPedidoFotocópiaDI2010::clearDefaults()
{
    // A clear stores Pedido in Ref1, selects single sheets, sets the country to BR and fills
    // today's place date.
    Ref1->setValue(1);
    País->setBoundText(QStringLiteral("BR"));
    TipoFls[0]->setValue(true);
    DataLocal->setText(text::formatDate(ui::today()));
}

void frmPedidoFotocópiaDI2010::setUpAtLoad()
{
    // At load the window sets the country to BR, single sheets and Pedido; the place date is left
    // as it is.
    País->setBoundText(QStringLiteral("BR"));
    TipoFls[0]->setValue(true);
    Ref1->setValue(1);
}

void frmPedidoFotocópiaDI2010::requestShown(const db::RowImage& row)
{
    // Ref2 is bound to no field, so showing a row does not touch it. It is derived here from Ref1,
    // which the row did set.
    Q_UNUSED(row)
    Ref2->setValue(Ref1->value() == 1 ? 0 : 1);
}

} // namespace orv
