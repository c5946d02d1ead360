// A PCT request never stores what its boxes would refuse: letters in a
// sheet count are refused by Ctrl+Tab as by Tab, and by Salvar however it is
// reached, never stored as 0.

#include "RequestWindowFixture.h"

#include "inpi/patent_deposit/PatentDepositRequests.h"
#include "inpi/patent_deposit/frmPedPCT2010.h"
#include "inpi/patent_deposit/frmPedPCTFQ003.h"

#include <QTabBar>

using namespace orv;

namespace {

const QString Table = QStringLiteral("PedidoPCT");
const QString Refused = QStringLiteral("Valor inválido !");

class PctTypedValuesTest : public test::RequestWindowTest<PctRequestWindow> {
protected:
    void fillRequired()
    {
        type(QStringLiteral("NumPCT"), QStringLiteral("PCT/BR2024/050001"));
        type(QStringLiteral("Nome"), QStringLiteral("Acme"));
        type(QStringLiteral("Título"), QStringLiteral("Roda"));
    }
    // Salvar pressed without moving the focus, as its access key or code
    // presses it.
    void pressSalvar() { w->Gravar->click(); }
};

TEST_F(PctTypedValuesTest, LettersInTheSheetTotalAreRefusedByCtrlTabAndBySalvar)
{
    open(QStringLiteral("frmPedPCTFQ003"));
    auto* fq003 = dynamic_cast<frmPedPCTFQ003*>(w);
    ASSERT_NE(fq003, nullptr);
    fillRequired();
    int page = 0;
    while (page < w->SSTab1->count() && !w->SSTab1->widget(page)->isAncestorOf(fq003->TotFlsPedido))
        ++page;
    w->SSTab1->setTab(page);
    type(QStringLiteral("TotFlsPedido"), QStringLiteral("abc"));
    ASSERT_EQ(QApplication::focusWidget(), fq003->TotFlsPedido);
    QTest::keyClick(w->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(services.messageTexts(), QStringList{Refused});
    EXPECT_EQ(w->SSTab1->tab(), page);
    EXPECT_EQ(QApplication::focusWidget(), fq003->TotFlsPedido);
    EXPECT_EQ(fq003->TotFlsPedido->text(), QStringLiteral("abc"));
    // At its three-character limit the box takes the correction only over
    // its whole text.
    EXPECT_EQ(fq003->TotFlsPedido->selectedText(), QStringLiteral("abc"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    EXPECT_EQ(fq003->TotFlsPedido->text(), QStringLiteral("9"));
    keys(fq003->TotFlsPedido, QStringLiteral("x"));
    EXPECT_EQ(fq003->TotFlsPedido->text(), QStringLiteral("9x"));

    // Another page shown by the window and Salvar pressed: the count's page
    // comes back with the refusal, and nothing is stored.
    w->SSTab1->setTab(page == 0 ? 1 : 0);
    services.clearMessages();
    pressSalvar();
    EXPECT_EQ(services.messageTexts(), QStringList{Refused});
    EXPECT_EQ(w->SSTab1->tab(), page);
    EXPECT_EQ(QApplication::focusWidget(), fq003->TotFlsPedido);
    EXPECT_EQ(rows(Table), 0);

    EXPECT_EQ(fq003->TotFlsPedido->selectedText(), QStringLiteral("9x"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    EXPECT_EQ(fq003->TotFlsPedido->text(), QStringLiteral("12"));
    services.clearMessages();
    pressSalvar();
    EXPECT_EQ(services.lastMessage().text, QStringLiteral(" Pedido incluído com sucesso."));
    const QString number = QStringLiteral("PCT/BR2024/050001");
    EXPECT_EQ(field(Table, QStringLiteral("TotFlsPedido"), QStringLiteral("NumPCT = ?"), {number}).toInt(), 12);
}

} // namespace
