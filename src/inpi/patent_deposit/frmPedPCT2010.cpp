/*
 * Builds the 2010 edition of the PCT national-phase request on the shared PctRequestWindow. The
 * constructor passes its edition values and then calls build(), so the base already holds the
 * e-mail limits when the pages are laid out. buildPages fills the three tabs. The first is the
 * shared general page. The second holds the inventor, with an extra check box, plus the attorney
 * and the place and date. The third holds the sequence-listing rows 9 to 12, attached documents 1
 * to 8 and a sheet total. Clearing uses only the shared defaults; loading resets the country, the
 * nature and TotFls.
 */
#include "inpi/patent_deposit/frmPedPCT2010.h"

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

// The edition values are the form name, heading, NovoReg_PCT2010.dot template, 2010 table and
// print columns, and e-mail limits of 35 for the applicant and attorney and 35 for the inventor.
frmPedPCT2010::frmPedPCT2010(Globals& globals)
    : PctRequestWindow(globals, {QStringLiteral("frmPedPCT2010"), QStringLiteral("PCT - Entrada na Fase Nacional"),
                                 QStringLiteral("NovoReg_PCT2010.dot"), inpi::pct2010RequestTable(),
                                 inpi::pct2010PrintColumns(), 35, 35})
{
    build();
}

// The three pages match the three tabs pctSpec declares, in order.
void frmPedPCT2010::buildPages(const std::vector<QWidget*>& pages)
{
    inpi::RequestBuilder make(*this);
    // A single SheetBuilder serves every document row on the page, so that keepDocumentPlaces at
    // the end covers all of them.
    inpi::SheetBuilder sheets(*this);
    buildGeneralPage(make, pages[0]);

    QWidget* page = pages[1];
    auto* v = new QVBoxLayout(page);
    QGridLayout* inventor = buildInventor(make, v, page);
    // The non-disclosure request goes in row 5, column 1 of the grid buildInventor returned.
    inventor->addWidget(make.checkBox(inventor->parentWidget(), QStringLiteral("RequerSigilo"),
                                      QStringLiteral("Requer não divulgação do Nome"), QStringLiteral("RequerSigilo")),
                        5, 1);
    buildAttorney(make, v, page, QStringLiteral("7. Procurador"));
    buildPlaceAndDate(make, v, page);

    page = pages[2];
    v = new QVBoxLayout(page);
    QGridLayout* g = nullptr;
    v->addWidget(make.frame(page, QStringLiteral("8. Listagem das sequências Biológicas"), &g));
    QWidget* f = g->parentWidget();
    struct Listing {
        const char* caption;
        const char* mark;
        const char* count;
    };
    const Listing listings[] = {
        {"LIstagem de sequências em arquivo eletrônico :", "listseqelet", "flselet"},
        {"Código de controle alfanumérico no formato de código de barras :", "codcontrole", "flscontrole"},
        {"Listagem de sequências em formato impresso :", "listseqimpr", "flsimpr"},
        {"Declaração de acordo com o artigo", "declacordo", "flsacordo"},
    };
    // The four listings take grid rows 0 to 3 and document numbers 9 to 12. For example, i = 0
    // gives n = 9, so its box is captioned for discs and receives !media as false; i = 1 gives n =
    // 10 and the "Fls" caption.
    for (int i = 0; i < 4; ++i) {
        const int n = 9 + i;
        // Document 9's box holds its number of CDs or DVDs, which are no sheets.
        const bool media = n == 9;
        sheets.document(g, i, n, QString::fromUtf8(listings[i].caption), QString::fromUtf8(listings[i].mark),
                        QString::fromUtf8(listings[i].count), nullptr, !media,
                        media ? QStringLiteral("nº de CDs ou DVDs (original e cópia") : QStringLiteral("Fls"));
    }
    // This box sits in row 3, column 3, the row of the fourth listing, so the article number and
    // resolution text follow "Declaração de acordo com o artigo".
    auto* article = new QWidget(f);
    auto* h = new QHBoxLayout(article);
    h->setContentsMargins(0, 0, 0, 0);
    artINPI = make.numberBox(article, QStringLiteral("artINPI"), 3, QStringLiteral("artINPI"));
    // Caps the three-digit article box at 600 twips.
    artINPI->setMaximumWidth(ui::twips(600));
    h->addWidget(artINPI);
    h->addWidget(new QLabel(QStringLiteral("da resolução INPI nº 228/09 :"), article));
    h->addStretch();
    g->addWidget(article, 3, 3);
    // Column 3 takes the spare width, so the caption and mark columns stay compact.
    g->setColumnStretch(3, 1);

    v->addWidget(make.frame(page, QStringLiteral("9. Documentos Anexados"), &g));
    f = g->parentWidget();
    const char* const captions[] = {"Guia de Recolhimento", "Procuração", "Documentos de Prioridade",
                                    "Relatório descritivo", "Reivindicações", "Desenhos", "Resumo",
                                    "Outros (especificar)"};
    // Documents 1 to 8 take grid rows 1 to 8, with marks i81 to i88 and counts fls81 to fls88. For
    // example, n = 3 gives "Documentos de Prioridade", i83 and fls83.
    for (int n = 1; n <= 8; ++n) {
        QWidget* extra = nullptr;
        // Only document 8, "Outros", gets the free-text box I88Outros; it is placed in column 3
        // and handed to the row as its extra widget.
        if (n == 8) {
            I88Outros = make.textBox(f, QStringLiteral("I88Outros"), 22, QStringLiteral("I88Outros"));
            g->addWidget(I88Outros, n, 3);
            extra = I88Outros;
        }
        sheets.document(g, n, n, QString::fromUtf8(captions[n - 1]), QStringLiteral("i8%1").arg(n),
                        QStringLiteral("fls8%1").arg(n), extra);
    }
    g->setColumnStretch(3, 1);

    // The total is bound to TotFls, and its caption covers the sheets of frames 8 and 9.
    v->addWidget(sheets.sheetTotalFrame(
        page, QStringLiteral("10. Total de folhas anexadas (referentes aos campos 8 e 9)"), QStringLiteral("TotFls")));
    // Called once, after every document row of both frames exists.
    sheets.keepDocumentPlaces();
}

// This edition clears to the shared defaults alone.
void frmPedPCT2010::clearDefaults()
{
    clearSharedDefaults();
}

// On load, TotFls starts at "0" as well as the country and nature; DataLocal is left as it is.
void frmPedPCT2010::setUpAtLoad()
{
    País->setBoundText(QStringLiteral("BR"));
    Natureza[0]->setValue(true);
    TotFls->setText(QStringLiteral("0"));
}

} // namespace orv
