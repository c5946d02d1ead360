/*
 * Builds the FQ003 edition of the PCT national-phase request on the shared PctRequestWindow. Its
 * second tab holds the inventor, check 7, the attorney, and checks 9 and 10. Its third tab holds
 * fifteen attached documents in two columns, two totals and the place and date. NumCDs and
 * I88Outros are the further boxes of documents 9 and 15. TotFlsPedido is the second total, which
 * clearDefaults and setUpAtLoad reset to "0". setUpAtLoad also zeroes the fifteen Fls boxes.
 */
#include "inpi/patent_deposit/frmPedPCTFQ003.h"

#include "inpi/patent_deposit/PatentDepositRequests.h"
#include "inpi/request_forms/RequestBuilder.h"
#include "inpi/request_forms/RequestSheets.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FormLook.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

// The edition values are the form name, the FQ003 heading and template, pctRequestTable and
// pctPrintColumns, and e-mail limits of 35 and 35.
frmPedPCTFQ003::frmPedPCTFQ003(Globals& globals)
    : PctRequestWindow(globals, {QStringLiteral("frmPedPCTFQ003"), QStringLiteral("PCT - Entrada na Fase Nacional - FQ003"),
                                 QStringLiteral("RegPCT_FQ003.dot"), inpi::pctRequestTable(),
                                 inpi::pctPrintColumns(), 35, 35})
{
    build();
}

void frmPedPCTFQ003::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    inpi::SheetBuilder sheets(*this);
    buildGeneralPage(make, pages[0]);

    QWidget* page = pages[1];
    auto* v = new QVBoxLayout(page);
    // The inventor grid it returns is not needed, since this edition adds no row to it.
    buildInventor(make, v, page);
    QGridLayout* g = nullptr;
    // These frames have no caption because the item number sits in the check box's own caption.
    v->addWidget(make.frame(page, QString(), &g));
    QWidget* f = g->parentWidget();
    g->addWidget(make.checkBox(f, QStringLiteral("DivulgAnterior"),
                               QStringLiteral("7. Há declaração de divulgação anterior não prejudicial :"),
                               QStringLiteral("DivulgAnterior")),
                 0, 0);
    buildAttorney(make, v, page, QStringLiteral("8. Procurador"));
    v->addWidget(make.frame(page, QString(), &g));
    f = g->parentWidget();
    g->addWidget(make.checkBox(f, QStringLiteral("ListSeqBiol"),
                               QStringLiteral("9. Há listagem de sequências biológicas :"),
                               QStringLiteral("ListSeqBiol")),
                 0, 0);
    g->addWidget(make.checkBox(f, QStringLiteral("RestabDireito"),
                               QStringLiteral("10. Há solicitação de restabelecimento de direito para entrada na fase "
                                              "nacional :"),
                               QStringLiteral("RestabDireito")),
                 1, 0);

    page = pages[2];
    v = new QVBoxLayout(page);
    // Two columns keep the page within a small screen: the captions wrap
    // shorter, and the discs' and the other documents' boxes take the line
    // under their document.
    const char* const captions[] = {
        "Guia de Recolhimento",
        "Procuração",
        "Documentos de Prioridade",
        "Relatório descritivo",
        "Reivindicações",
        "Desenhos",
        "Resumo",
        "Documentos de Cessão dos Direitos ao Depósito do Pedido Internacional",
        "Listagem de sequências em arquivo eletrônico :",
        "Código de controle alfanumérico no formato de código de barras",
        "Listagem de sequências em formato impresso.",
        "Listagem de sequências - Declaração de acordo com a resolução INPI 228/09",
        "Solicitação de restabelecimentode direito motivada por falta involuntária alheia à vontade do depositante",
        "Solicitação de restabelecimentode direito motivada por precauções exigidas pelas circunstâncias",
        "Outros (especificar)",
    };
    std::vector<QGridLayout*> columns;
    // documentColumns fills `columns` with the two column grids the loop places documents into.
    v->addWidget(sheets.documentColumns(page, QStringLiteral("9. Documentos Anexados"), 2, columns));
    int line = 0;
    // Documents run 1 to 15, with marks i81 to i815 and counts fls81 to fls815. For example, n =
    // 13 gives i813 and fls813.
    for (int n = 1; n <= 15; ++n) {
        // columnOf picks document n's grid from `columns` using the value 9 and the current
        // `line`. `line` is then passed to columnDocument as the row it uses.
        g = sheets.columnOf(columns, n, 9, line);
        inpi::SheetBuilder::FurtherRow further;
        // Only document 9 gets a three-digit disc count (NumCDs), and only document 15 a free-text
        // box (I88Outros); every other document passes an empty FurtherRow.
        if (n == 9)
            NumCDs = (further = sheets.furtherCount(g->parentWidget(), QStringLiteral("nº de CDs ou DVDs"),
                                                    QStringLiteral("NumCDs"), 3))
                         .box;
        else if (n == 15)
            I88Outros = (further = sheets.furtherText(g->parentWidget(), QStringLiteral("I88Outros"), 22)).box;
        sheets.columnDocument(g, line, n, QString::fromUtf8(captions[n - 1]), QStringLiteral("i8%1").arg(n),
                              QStringLiteral("fls8%1").arg(n), further);
    }
    // Called once, after all fifteen documents are placed.
    sheets.keepDocumentPlaces();

    v->addWidget(make.frame(page, QStringLiteral("10. Total de folhas deste pedido "), &g));
    f = g->parentWidget();
    g->addWidget(new QLabel(QStringLiteral("Total de Folhas anexadas :"), f), 0, 0);
    // TotFls holds the attached-sheet total, and TotFlsPedido on the next row holds the total
    // sheets of the request.
    g->addWidget(sheets.totalBox(f, QStringLiteral("TotFls"), true), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Total de Folhas deste pedido :"), f), 1, 0);
    TotFlsPedido = sheets.countBox(f, QStringLiteral("TotFlsPedido"), 3, QStringLiteral("TotFlsPedido"));
    TotFlsPedido->setMaximumWidth(ui::twips(600));
    // Selecting all on focus lets a typed number replace the "0" the box is reset to.
    TotFlsPedido->setSelectAllOnFocus(true);
    g->addWidget(TotFlsPedido, 1, 1);
    // Column 2 takes the spare width, so the labels and boxes keep their size.
    g->setColumnStretch(2, 1);
    // In this edition the place and date close the documents page.
    buildPlaceAndDate(make, v, page);
    v->addStretch();
}

// Adds the two sheet totals to the shared defaults.
void frmPedPCTFQ003::clearDefaults()
{
    clearSharedDefaults();
    TotFls->setText(QStringLiteral("0"));
    TotFlsPedido->setText(QStringLiteral("0"));
}

// Besides the country, nature and both totals, loading zeroes Fls[1] to Fls[15], the same document
// numbers used by buildPages.
void frmPedPCTFQ003::setUpAtLoad()
{
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    TotFls->setText(QStringLiteral("0"));
    TotFlsPedido->setText(QStringLiteral("0"));
    for (int n = 1; n <= 15; ++n)
        Fls[n]->setText(QStringLiteral("0"));
}

} // namespace orv
