// The searches of the issue read by applicant, attorney and holder, opened
// from the gazette menu.

#include "GazetteMenuFixture.h"
#include "RealIssue.h"

#include "gazette/frmMenuLeitura.h"
#include "gazette/frmPesqRevDepositante.h"
#include "gazette/frmPesqRevProcurador.h"
#include "gazette/frmPesqRevTitular.h"
#include "platform/report/ReportLaunch.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiLineTextBox.h"

using namespace orv;

namespace {

// Fixture for the applicant, attorney and holder searches; each opens from its own menu entry and
// lists the matching Revista rows in its PatRevista recordset.
class SearchesWindowTest : public test::GazetteMenuTest {
protected:
    // Inserts a Revista row of issue P2861 whose pat_ped is "PI <ordem>" and whose texto is "texto
    // <ordem>". A null QVariant for a party stores NULL.
    void addItem(int ordem, const QVariant& depositante, const QVariant& titular, const QVariant& procurador)
    {
        db().execute(QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, pat_ped, "
                                    "Depositante, Titular, Procurador, texto) "
                                    "VALUES ('P2861', '2025-11-04', ?, '3.1', ?, ?, ?, ?, ?)"),
                     {ordem, QStringLiteral("PI %1").arg(ordem), depositante, titular, procurador,
                      QStringLiteral("texto %1").arg(ordem)});
    }
    // Applicant equals holder only for items 1 and 4, attorney equals holder for items 4 and 5,
    // and "O PRÓPRIO" appears literally as item 3's applicant and item 5's holder and attorney.
    // ESCRITORIO A is the attorney of items 1 and 3, and item 2 has no attorney and an apostrophe
    // in its applicant.
    void smallIssue()
    {
        addItem(1, QStringLiteral("ACME"), QStringLiteral("ACME"), QStringLiteral("ESCRITORIO A"));
        addItem(2, QStringLiteral("O'BRIEN"), QStringLiteral("X"), QVariant());
        addItem(3, QStringLiteral("O PRÓPRIO"), QStringLiteral("Y"), QStringLiteral("ESCRITORIO A"));
        addItem(4, QStringLiteral("BETA"), QStringLiteral("BETA"), QStringLiteral("BETA"));
        addItem(5, QStringLiteral("ZETA"), QStringLiteral("O PRÓPRIO"), QStringLiteral("O PRÓPRIO"));
    }
    // Reads OrdemProc of every record, in recordset order, so a listing can be compared as a list
    // such as {"1", "4"}.
    QStringList orders(PartySearchWindow* w)
    {
        QStringList values;
        for (int r = 0; r < w->PatRevista.recordCount(); ++r)
            values << w->PatRevista.value(r, QStringLiteral("OrdemProc")).toString();
        return values;
    }
    // Focuses the name combo, types the whole name and presses Return; the tests then expect the
    // listing for that name.
    void choose(PartySearchWindow* w, const QString& name)
    {
        w->Selec->takeFocus();
        w->Selec->setText(name);
        QTest::keyClick(w->Selec, Qt::Key_Return);
    }
};

} // namespace

TEST_F(SearchesWindowTest, ThePartyColumnsAreWideEnoughForANameFromTheStart)
{
    // The first applicant's item has short names and no holder; a later one
    // has long names, and the widths stay as first set.
    addItem(1, QStringLiteral("ACME"), QVariant(), QStringLiteral("A"));
    // Item 2's long holder and attorney would need wider columns than item 1's. The check below
    // expects each party column to be at least 18 average characters wide regardless.
    addItem(2, QStringLiteral("ZETA"), QStringLiteral("EQUIPAMENTOS AGRICOLAS DO BRASIL LTDA"),
            QStringLiteral("ESCRITORIO DE PATENTES SOUZA"));
    auto* w = openFromMenu<frmPesqRevDepositante>(menu->PesqRPIMarca, QStringLiteral("frmPesqRevDepositante"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Selec->text(), QStringLiteral("ACME"));
    choose(w, QStringLiteral("ZETA"));
    ui::DataGrid* grid = w->GridPatRevista;
    // For example, with an average char width of 7 px the least width is 126 px.
    const int leastName = grid->fontMetrics().averageCharWidth() * 18;
    for (const QString& field : {QStringLiteral("Titular"), QStringLiteral("Depositante"), QStringLiteral("Procurador")})
        EXPECT_GE(grid->columnWidth(grid->columnOfField(field)), leastName) << field.toStdString();
    w->unload();
}

TEST_F(SearchesWindowTest, ApplicantSearchSelectsStepsAndTellsTheOwnNameApart)
{
    smallIssue();
    auto* w = openFromMenu<frmPesqRevDepositante>(menu->PesqRPIMarca, QStringLiteral("frmPesqRevDepositante"));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(w->Selec->objectName(), QStringLiteral("Selec_Depositante"));
    // On opening, the first applicant, ACME, is selected and its items listed.
    EXPECT_EQ(w->Selec->text(), QStringLiteral("ACME"));
    EXPECT_EQ(w->NumRevista->text(), QStringLiteral("P2861"));
    EXPECT_EQ(orders(w), QStringList{"1"});
    EXPECT_EQ(w->TextoRevista->text(), QStringLiteral("texto 1")); // a lone row's text shows too
    // The grid allows no edit, insert or delete.
    EXPECT_FALSE(w->GridPatRevista->allowUpdate() || w->GridPatRevista->allowAddNew() ||
                 w->GridPatRevista->allowDelete());

    // Next moves to the following name, BETA, lists its item and passes the focus to the grid.
    press(w->Next);
    EXPECT_EQ(w->Selec->text(), QStringLiteral("BETA"));
    EXPECT_EQ(orders(w), QStringList{"4"});
    EXPECT_EQ(w->TextoRevista->text(), QStringLiteral("texto 4"));
    EXPECT_TRUE(w->GridPatRevista->hasFocus());

    // "O PRÓPRIO": the items whose applicant is their holder, by holder.
    choose(w, QStringLiteral("O PRÓPRIO"));
    // Items 1 and 4 match; item 3, whose applicant is literally "O PRÓPRIO", does not, since here
    // the words mean applicant equals holder.
    EXPECT_EQ(orders(w), (QStringList{"1", "4"}));
    EXPECT_TRUE(w->GridPatRevista->hasFocus());

    // A name with an apostrophe, selected and reached by a step.
    choose(w, QStringLiteral("O'BRIEN"));
    EXPECT_EQ(orders(w), QStringList{"2"});
    // Prev leaves O'BRIEN and Next must come back to it, so stepping has to find a name that
    // contains a quote.
    press(w->Prev);
    EXPECT_NE(w->Selec->text(), QStringLiteral("O'BRIEN"));
    press(w->Next);
    EXPECT_EQ(w->Selec->text(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(orders(w), QStringList{"2"});

    // The last name: a step forward changes nothing, the grid takes the focus.
    choose(w, QStringLiteral("ZETA"));
    w->Selec->takeFocus();
    // Next from the last name keeps ZETA.
    press(w->Next);
    EXPECT_EQ(w->Selec->text(), QStringLiteral("ZETA"));
    EXPECT_TRUE(w->GridPatRevista->hasFocus());

    // Esc empties the name and leaves the grid.
    w->Selec->takeFocus();
    QTest::keyClick(w->Selec, Qt::Key_Escape);
    EXPECT_EQ(w->Selec->text(), QString());
    // The listing stays on ZETA's item 5 even though the name is emptied.
    EXPECT_EQ(orders(w), QStringList{"5"});

    // The text box follows the grid's current row.
    choose(w, QStringLiteral("O PRÓPRIO"));
    // Row 1 is item 4; the column chosen makes no difference to the text shown.
    ASSERT_TRUE(w->GridPatRevista->setCurrentCell(1, 0));
    EXPECT_EQ(w->TextoRevista->text(), QStringLiteral("texto 4"));
    ASSERT_TRUE(w->GridPatRevista->setCurrentCell(0, 2));
    EXPECT_EQ(w->TextoRevista->text(), QStringLiteral("texto 1"));

    w->unload();
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(SearchesWindowTest, HolderSearchTakesTheOwnNameAsAName)
{
    smallIssue();
    auto* w = openFromMenu<frmPesqRevTitular>(menu->PesqRPITitular, QStringLiteral("frmPesqRevTitular"));
    ASSERT_NE(w, nullptr);
    choose(w, QStringLiteral("O PRÓPRIO"));
    // In the holder search "O PRÓPRIO" matches only item 5, whose holder is literally that text.
    EXPECT_EQ(orders(w), QStringList{"5"});
    w->unload();

    // In the attorney search it means the items whose attorney is their holder.
    auto* a = openFromMenu<frmPesqRevProcurador>(menu->PesqRPIProcurador, QStringLiteral("frmPesqRevProcurador"));
    ASSERT_NE(a, nullptr);
    choose(a, QStringLiteral("O PRÓPRIO"));
    // Item 4 (BETA/BETA) and item 5 (O PRÓPRIO/O PRÓPRIO) have attorney equal to holder; item 5
    // matches by that equality, not by its literal text.
    EXPECT_EQ(orders(a), (QStringList{"4", "5"}));
}

TEST_F(SearchesWindowTest, TheReportListsTheSelectedRowsUnderItsTitle)
{
    smallIssue();
    auto* w = openFromMenu<frmPesqRevProcurador>(menu->PesqRPIProcurador, QStringLiteral("frmPesqRevProcurador"));
    ASSERT_NE(w, nullptr);
    // Attorney names open on BETA, so the NULL attorney of item 2 yields no selectable name ahead
    // of it.
    EXPECT_EQ(w->Selec->text(), QStringLiteral("BETA"));
    EXPECT_EQ(w->Next->toolTip(), QStringLiteral("Próximo Procurador"));
    EXPECT_EQ(w->Next->interval(), 100); // held, it steps every 100 ms
    choose(w, QStringLiteral("ESCRITORIO A"));
    EXPECT_EQ(orders(w), (QStringList{"1", "3"}));
    // VisImp opens the report preview named rptPesqRevprocurador; the texts of its first page's
    // items are gathered to check the title and which processes were printed.
    click(w->VisImp);
    report::ReportPreview* preview = report::openPreview(QStringLiteral("rptPesqRevprocurador"));
    ASSERT_NE(preview, nullptr);
    QStringList texts;
    for (const report::Item& item : preview->document().pages.at(0).items)
        texts << item.text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Despachos do Procurador 'ESCRITORIO A' publicados na Revista P2861")))
        << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("PI 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("PI 3")));
    EXPECT_FALSE(texts.contains(QStringLiteral("PI 4")));
    preview->unload();

    // Back from another window, the first name is selected again.
    choose(w, QStringLiteral("ESCRITORIO A"));
    ui::Form other(QStringLiteral("frmOutra"));
    other.showModeless();
    // While another window is active, the chosen name is kept.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(w->Selec->text(), QStringLiteral("ESCRITORIO A"));
    other.unload();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // Reactivating the window selects the first name, BETA, again and relists its item 4.
    EXPECT_EQ(w->Selec->text(), QStringLiteral("BETA"));
    EXPECT_EQ(orders(w), QStringList{"4"});
}

TEST_F(SearchesWindowTest, TheRealIssue)
{
    // Stores and parses the shared issue file; the test is skipped when the file is absent.
    const std::optional<gazette::IssueText> issue = test::storeRealIssue(db());
    if (!issue)
        GTEST_SKIP() << "gazette fixture not present";
    // Item 1777's applicant holds both kinds of quote.
    const gazette::IssueItem& item = issue->items.at(1776);
    ASSERT_EQ(item.OrdemProc, 1777);
    ASSERT_TRUE(item.Depositante.contains(u'\'') && item.Depositante.contains(u'"'));

    auto* w = openFromMenu<frmPesqRevDepositante>(menu->PesqRPIMarca, QStringLiteral("frmPesqRevDepositante"));
    ASSERT_NE(w, nullptr);
    choose(w, item.Depositante);
    EXPECT_TRUE(orders(w).contains(QStringLiteral("1777")));
    // Next then Prev must return to the same name even though it contains both ' and ".
    press(w->Next);
    EXPECT_NE(w->Selec->text(), item.Depositante);
    press(w->Prev);
    EXPECT_EQ(w->Selec->text(), item.Depositante);
    EXPECT_TRUE(orders(w).contains(QStringLiteral("1777")));
    w->unload();

    // The issue leaves a blank after some names: stored without it, a name
    // typed as printed finds its items.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM Revista WHERE Depositante <> trim(Depositante) "
                                         "OR Titular <> trim(Titular) OR Procurador <> trim(Procurador)"))
                  .toInt(),
              0);
    // Collects every item whose text prints this applicant after "(71) " followed by a blank
    // before CR LF, that is, the names stored trimmed.
    const QString johnson = QStringLiteral("JOHNSON & JOHNSON CONSUMER INC. (US)");
    QStringList johnsons;
    for (const gazette::IssueItem& each : issue->items) {
        if (each.texto.contains(QStringLiteral("\r\n(71) ") + johnson + QStringLiteral(" \r\n")))
            johnsons << QString::number(each.OrdemProc);
    }
    ASSERT_GE(johnsons.size(), 3);
    w = openFromMenu<frmPesqRevDepositante>(menu->PesqRPIMarca, QStringLiteral("frmPesqRevDepositante"));
    ASSERT_NE(w, nullptr);
    choose(w, johnson);
    EXPECT_EQ(w->Selec->text(), johnson);
    // Typed without the trailing blank, the name lists exactly those items, in the same order.
    EXPECT_EQ(orders(w), johnsons);
    w->unload();

    // No attorney is printed in current issues: no name, and every item.
    auto* a = openFromMenu<frmPesqRevProcurador>(menu->PesqRPIProcurador, QStringLiteral("frmPesqRevProcurador"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Selec->text(), QString());
    // The attorney combo has no names, yet every item of the issue stays listed, even after a
    // step.
    EXPECT_EQ(a->Selec->count(), 0);
    EXPECT_EQ(a->PatRevista.recordCount(), int(issue->items.size()));
    press(a->Next);
    EXPECT_EQ(a->Selec->text(), QString());
    EXPECT_EQ(a->PatRevista.recordCount(), int(issue->items.size()));
}
