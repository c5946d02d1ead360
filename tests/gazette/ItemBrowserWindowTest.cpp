// The browser of every item of the issue read, opened from the gazette menu.

#include "GazetteMenuFixture.h"
#include "RealIssue.h"

#include "gazette/frmProcPublicados.h"
#include "platform/report/ReportLaunch.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RealMessageBoxes.h"

using namespace orv;

namespace {

// Fills the Revista table directly for issue P2861 and opens the item browser through the gazette
// menu, as a user would.
class ItemBrowserWindowTest : public test::GazetteMenuTest {
protected:
    // Stores one item numbered `ordem` with "PI <ordem>" as its number. A null QVariant stores
    // NULL, which lets tests check the fallbacks for missing names and dates.
    void addItem(int ordem, const QVariant& titular, const QVariant& depositante, const QVariant& deposito)
    {
        db().execute(QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, pat_ped, "
                                    "Titular, Depositante, Procurador, data_depósito, texto) "
                                    "VALUES ('P2861', '2025-11-04', ?, '3.1', ?, ?, ?, NULL, ?, ?)"),
                     {ordem, QStringLiteral("PI %1").arg(ordem), titular, depositante, deposito,
                      QStringLiteral("(Cd) 3.1\r\ntexto %1\r\n").arg(ordem)});
    }
    frmProcPublicados* open()
    {
        return openFromMenu<frmProcPublicados>(menu->PesqProc, QStringLiteral("frmProcPublicados"));
    }
    // Clears the box before typing so earlier text cannot join the new number. Return then runs
    // the jump.
    void goTo(frmProcPublicados* w, const QString& typed)
    {
        w->GoProc->takeFocus();
        w->GoProc->clear();
        QTest::keyClicks(w->GoProc, typed);
        QTest::keyClick(w->GoProc, Qt::Key_Return);
    }
};

} // namespace

// The holder shown falls back to the applicant and is empty when both are NULL. Dates show as
// dd/MM/yyyy, and CR LF in the text shows as LF. Stepping past the last item keeps it, and the
// menu is hidden while the browser is open and shown again when it unloads.
TEST_F(ItemBrowserWindowTest, StepsThroughTheIssueInOrder)
{
    addItem(1, QStringLiteral("TITULAR"), QStringLiteral("DEPOSITANTE"), QStringLiteral("2020-03-04"));
    addItem(2, QVariant(), QStringLiteral("SO DEPOSITANTE"), QVariant());
    addItem(3, QVariant(), QVariant(), QVariant());
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->TotPub->text(), QStringLiteral("3"));
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("1"));
    EXPECT_EQ(w->NumRevista->text(), QStringLiteral("P2861"));
    EXPECT_EQ(w->DataRevista->text(), QStringLiteral("04/11/2025"));
    EXPECT_EQ(w->Titular->text(), QStringLiteral("TITULAR"));
    EXPECT_EQ(w->Depósito->text(), QStringLiteral("04/03/2020"));
    EXPECT_EQ(w->texto->text(), QStringLiteral("(Cd) 3.1\ntexto 1\n"));

    press(w->NextProc);
    EXPECT_EQ(w->Patente->text(), QStringLiteral("PI 2"));
    EXPECT_EQ(w->Titular->text(), QStringLiteral("SO DEPOSITANTE"));
    EXPECT_EQ(w->Depósito->text(), QString());
    press(w->NextProc);
    EXPECT_EQ(w->Titular->text(), QString());
    press(w->NextProc); // the last item stays
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("3"));
    press(w->PrevProc);
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("2"));
    EXPECT_EQ(w->NextProc->interval(), 200); // held, it steps every 200 ms

    w->unload();
    EXPECT_TRUE(menu->isVisible());
}

// The jump takes the number as written, leading zeros included, so "0012" shows item 12. "0" moves
// nothing and says nothing. A number above the total (13 of 12) warns and clears the box, and
// letters, a sign or an inner blank give a critical "Número inválido". In each of these cases the
// item shown stays. Escape clears the box without moving.
TEST_F(ItemBrowserWindowTest, GoToChecksTheNumber)
{
    for (int i = 1; i <= 12; ++i)
        addItem(i, QStringLiteral("T"), QVariant(), QVariant());
    auto* w = open();
    ASSERT_NE(w, nullptr);

    goTo(w, QStringLiteral("0012"));
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("12"));
    goTo(w, QStringLiteral("3"));
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("3"));
    goTo(w, QStringLiteral("0")); // names no item: the item shown stays
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("3"));
    EXPECT_TRUE(services.messages().empty());

    goTo(w, QStringLiteral("13"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Valor tem que ser menor do que Total de Processos Publicados !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Processos Publicados"));
    EXPECT_EQ(w->GoProc->text(), QString());
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("3"));

    for (const char* bad : {"12a", "-1", "1 2"}) {
        services.clearMessages();
        goTo(w, QString::fromUtf8(bad));
        EXPECT_EQ(services.lastMessage().text, QStringLiteral(" Número inválido !")) << bad;
        EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
        EXPECT_EQ(w->GoProc->text(), QString()) << bad;
    }
    QTest::keyClicks(w->GoProc, QStringLiteral("7"));
    QTest::keyClick(w->GoProc, Qt::Key_Escape);
    EXPECT_EQ(w->GoProc->text(), QString());
    EXPECT_EQ(w->OrdemProc->text(), QStringLiteral("3"));
}

// With real message boxes, clicking print while the box holds "1x" runs the check first. The
// warning shows, the focus and the typed text stay in the box, and the print click is swallowed,
// so no preview opens.
TEST_F(ItemBrowserWindowTest, LeavingTheGoToBoxWithALetterKeepsTheFocusUnderARealBox)
{
    addItem(1, QStringLiteral("T"), QVariant(), QVariant());
    auto* w = open();
    ASSERT_NE(w, nullptr);
    test::RealMessageBoxes boxes;
    w->GoProc->takeFocus();
    QTest::keyClicks(w->GoProc, QStringLiteral("1x"));
    QTest::mouseClick(w->ImprimeProc, Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Número inválido !")});
    EXPECT_EQ(w->focusWidget(), w->GoProc);
    EXPECT_EQ(w->GoProc->text(), QStringLiteral("1x"));
    EXPECT_EQ(report::openPreview(QStringLiteral("rptCopiaProc")), nullptr); // the click did not happen
}

TEST_F(ItemBrowserWindowTest, AnEmptyIssueTableShowsNothing)
{
    // The menu opens the browser only with an issue; an empty table can
    // still meet a browser left open while another station reads an issue.
    auto* w = dynamic_cast<frmProcPublicados*>(ui::FormRegistry::instance().form(QStringLiteral("frmProcPublicados")));
    ASSERT_NE(w, nullptr);
    w->showModeless();
    // With no rows the total is 0. Stepping and printing do nothing, and jumping to 1 warns
    // because 1 is above the total of 0.
    EXPECT_EQ(w->TotPub->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Patente->text(), QString());
    press(w->NextProc);
    EXPECT_EQ(w->OrdemProc->text(), QString());
    click(w->ImprimeProc);
    EXPECT_EQ(report::openPreview(QStringLiteral("rptCopiaProc")), nullptr);
    goTo(w, QStringLiteral("1"));
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Valor tem que ser menor do que Total de Processos Publicados !"));
}

// Skipped when the fixture file is absent. Jumping to 1777 shows `items.at(1776)` because items
// are numbered from 1. The printed copy must hold that item's number, the issue number and date,
// and its heading exactly once, which shows that only the item shown is printed.
TEST_F(ItemBrowserWindowTest, TheCopyHoldsTheItemShownOfTheRealIssue)
{
    const std::optional<gazette::IssueText> issue = test::storeRealIssue(db());
    if (!issue)
        GTEST_SKIP() << "gazette fixture not present";
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TotPub->text(), QString::number(issue->items.size()));
    goTo(w, QStringLiteral("1777"));
    const gazette::IssueItem& item = issue->items.at(1776);
    EXPECT_EQ(w->Patente->text(), item.pat_ped);
    EXPECT_EQ(w->Titular->text(), item.Titular);
    click(w->ImprimeProc);
    report::ReportPreview* preview = report::openPreview(QStringLiteral("rptCopiaProc"));
    ASSERT_NE(preview, nullptr);
    QStringList texts;
    for (const report::Page& page : preview->document().pages) {
        for (const report::Item& i : page.items)
            texts << i.text();
    }
    EXPECT_TRUE(texts.contains(item.pat_ped));
    EXPECT_TRUE(texts.contains(QStringLiteral("P2861")));
    EXPECT_TRUE(texts.contains(QStringLiteral("04/11/2025")));
    EXPECT_EQ(texts.count(QStringLiteral("Cópia de Processo Publicado :")), 1); // one item
    preview->unload();
}
