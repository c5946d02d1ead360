/*
 * Builds the window for the request to return a time limit on a design process, stored in the
 * shared deadline table. deadlineSpec supplies the table, query, messages and print files, and the
 * constructor hands it to RequestWindow and calls build. buildPages lays out one page in two
 * columns. beforeClear saves the proof-attached check box and clearDefaults restores it, while
 * setUpAtLoad resets it together with the reference and the country.
 */
#include "inpi/design_transfer_copies/frmPedidoDevPrazoDI2010.h"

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

inpi::RequestWindowSpec deadlineSpec()
{
    const QString title = QStringLiteral("Petição de Fotocópia");
    inpi::RequestWindowSpec s = inpi::designFrameSpec({QStringLiteral("frmPedidoDevPrazoDI2010"),
                                                       QStringLiteral("Pedido Devolução Prazo DI"),
                                                       inpi::designDeadlineTable(),
                                                       QStringLiteral("QryDevPrazoDesenho"),
                                                       title,
                                                       QStringLiteral("Salvar Petição de Fotocópia?"),
                                                       title,
                                                       QStringLiteral("PedidoDevPrazoDI2010.txt"),
                                                       QStringLiteral("PedidoDevPrazoDI2010.dot")});
    // The merge headers the template uses come from the shared deadline list, so a header change
    // belongs there, not here.
    s.printColumns = inpi::designDeadlinePrintColumns();
    return s;
}

} // namespace

frmPedidoDevPrazoDI2010::frmPedidoDevPrazoDI2010(Globals& globals)
    : RequestWindow(globals, deadlineSpec())
{
    build();
}

void frmPedidoDevPrazoDI2010::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    QWidget* page = pages[0];
    // Two columns keep the window within a small screen: the requests and
    // the interested party on the left, the request's own data on the right.
    const auto columns = make.twoColumns(page);
    QVBoxLayout* v = columns.left;
    v->addWidget(make.gridFrame(page));

    QGridLayout* g = nullptr;
    columns.right->addWidget(make.frame(page, QStringLiteral("Referência"), &g));
    // Each frame call points g at that frame's grid, and the grid's parent widget is the frame
    // that owns the controls placed in it. That is why f is fetched again after every frame.
    QWidget* f = g->parentWidget();
    // Both buttons share m_ref as one group. Index 0 is bound to pedido and index 1 to Patente,
    // but the print takes both reference boxes from pedido alone.
    Ref.add(0, make.optionButton(f, &m_ref, 0, {}, QStringLiteral("Pedido"), QStringLiteral("pedido")));
    Ref.add(1, make.optionButton(f, &m_ref, 1, {}, QStringLiteral("registro"), QStringLiteral("Patente")));
    g->addWidget(Ref[0], 0, 1);
    g->addWidget(Ref[1], 0, 3);
    make.row(g, 1, QStringLiteral("Número :"),
             NumProcesso = make.textBox(f, QStringLiteral("NumProcesso"), 16, QStringLiteral("NumProcesso")), 0, 3);
    make.row(g, 2, QStringLiteral("Data :"),
             make.dateBox(f, QStringLiteral("DataDepósito"), QStringLiteral("DataDepósito"),
                          QStringLiteral("Data de depósito inválida !")),
             0, 3);

    v->addWidget(make.designPartyFrame(page, false));
    v->addStretch();

    v = columns.right;
    v->addWidget(make.placeAndDateFrame(page, QStringLiteral("Local e Data"), true));

    v->addWidget(make.frame(page, QStringLiteral("Requer"), &g));
    f = g->parentWidget();
    ui::MultiLineTextBox* request = make.linesBox(f, QStringLiteral("Especific"), QStringLiteral("Especific"));
    // The request text and the justification below both stop at 250 characters.
    request->setMaxLength(250);
    g->addWidget(request, 0, 0);

    v->addWidget(make.frame(page, QStringLiteral("RPI que publicou o despacho/decisão "), &g));
    f = g->parentWidget();
    // The RPI number and its date share row 0, with the date placed at column 2.
    make.row(g, 0, QStringLiteral("RPI "), make.textBox(f, QStringLiteral("NumRPI"), 4, QStringLiteral("NumRPI")));
    make.row(g, 0, QStringLiteral("de"),
        make.dateBox(f, QStringLiteral("DataRPI"), QStringLiteral("DataRPI"), QStringLiteral("Data inválida !")), 2);

    v->addWidget(make.frame(page, QStringLiteral("Justificativa"), &g));
    f = g->parentWidget();
    ui::MultiLineTextBox* reason = make.linesBox(f, QStringLiteral("Justificativa"), QStringLiteral("Justificativa"));
    reason->setMaxLength(250);
    g->addWidget(reason, 0, 0);
    g->addWidget(CompAnexo = make.checkBox(f, QStringLiteral("CompAnexo"), QStringLiteral("Comprovante em Anexo"),
                                           QStringLiteral("CompAnexo")),
                 1, 0);
    v->addStretch();
}

void frmPedidoDevPrazoDI2010::beforeClear()
{
    // Saves the box's state before a clear so clearDefaults can put it back. The saved value
    // starts at 0, so a first clear leaves the box unchecked.
    m_proofBeforeClear = CompAnexo->value();
}

void frmPedidoDevPrazoDI2010::clearDefaults()
{
    // A clear selects Pedido, sets the country to BR and fills the place date with today's date as
    // formatDate writes it.
    Ref[0]->setValue(true);
    País->setBoundText(QStringLiteral("BR"));
    DataLocal->setText(text::formatDate(ui::today()));
    // The proof mark survives a clear: only the opening and a loaded request set it.
    CompAnexo->setValue(m_proofBeforeClear);
}

void frmPedidoDevPrazoDI2010::setUpAtLoad()
{
    // At load the window selects Pedido, sets the country to BR and unchecks the proof. The place
    // date is not set here.
    País->setBoundText(QStringLiteral("BR"));
    Ref[0]->setValue(true);
    CompAnexo->setValue(0);
}

} // namespace orv
