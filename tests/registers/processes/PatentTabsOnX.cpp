// The patents register on a real X server, clicked and typed into through
// the server as the user does: a tab chosen by a click leaves no box's
// text selected for the next key to replace; a tab chosen by Ctrl+Tab or
// the wheel runs the check of the box being left; the register opens with
// the keys in a box, and after a tab was chosen, Cancelar on a question
// gives them back to the box the user was typing in. A paste while no
// program holds the clipboard keeps the program and what was typed.

#include "RegisterWindowFixture.h"

#include "platform/ui/RealMessageBoxes.h"
#include "registers/processes/frmPatentes.h"
#include "support/RealDisplay.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

using namespace orv;
namespace display = orv::test::display;

namespace {

class PatentTabsOnXTest : public test::RegisterWindowTest<frmPatentes> {
protected:
    PatentTabsOnXTest() : RegisterWindowTest(QStringLiteral("frmPatentes"), QStringLiteral("Patente")) {}

    void SetUp() override
    {
        if (!display::unavailable().isEmpty())
            GTEST_SKIP() << "no X server for the test: " << display::unavailable().toStdString();
        RegisterWindowTest::SetUp();
    }

    // A click through the server at `at` in `widget` (its middle by default).
    static void clickIn(QWidget* widget, QPoint at = {-1, -1})
    {
        const QPoint global = widget->mapToGlobal(at.x() < 0 ? widget->rect().center() : at);
        display::click(global.x(), global.y());
        display::settle();
    }
    static void typeKeys(const char* text) { display::typeKeys(text); }
    void clickTab(int tab) { clickIn(w->SSTab1->tabBar(), w->SSTab1->tabBar()->tabRect(tab).center()); }
    static void ctrlTab()
    {
        display::keyDown("Control_L");
        display::keyDown("Tab");
        display::keyUp("Tab");
        display::keyUp("Control_L");
        display::settle();
    }
    void wheelDownOverTabs()
    {
        const QPoint at = w->SSTab1->tabBar()->mapToGlobal(w->SSTab1->tabBar()->tabRect(0).center());
        display::wheel(at.x(), at.y(), true);
        display::settle();
    }
    // The process `number` included and shown, the window given the keys.
    void includeAndShow(const QString& number)
    {
        typeProcess(number);
        click(w->Incluir);
        w->Selec_Patente->setText(number);
        w->loadSelected();
        services.clearMessages();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

} // namespace

// A patent shown, its situation "Em exame55" clicked into, its title typed
// on "Descrição e Observações", then a click on "Dados Gerais" and "w": the
// situation keeps its text, the title what was typed; the situation clicked
// into selects its text.
TEST_F(PatentTabsOnXTest, AClickOnATabThenAKeyReplacesNoText)
{
    open();
    includeAndShow(QStringLiteral("00123455"));
    w->Situação->setText(QStringLiteral("Em exame55"));
    clickIn(w->Situação);
    clickTab(1);
    clickIn(w->Título);
    ASSERT_TRUE(w->Título->hasFocus());
    typeKeys("forno solar");
    clickTab(0);
    ASSERT_EQ(w->SSTab1->tab(), 0);
    typeKeys("w");
    EXPECT_EQ(w->Situação->text(), QStringLiteral("Em exame55"));
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("forno solar"));
    clickIn(w->Situação);
    EXPECT_TRUE(w->Situação->hasFocus());
    EXPECT_EQ(w->Situação->selectedText(), QStringLiteral("Em exame55"));
    EXPECT_TRUE(services.messages().empty());
}

// A filing date typed that is no date, then Ctrl+Tab, then the wheel over
// the tabs: each is refused with the box's message, the page stays and the
// focus in the box with its text as typed; corrected, Ctrl+Tab changes the
// page.
TEST_F(PatentTabsOnXTest, CtrlTabAndTheWheelRunTheCheckOfTheBoxLeft)
{
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ui::DateBox* filing = w->DataProc[1];
    const int page = w->SSTab1->tab();
    ASSERT_TRUE(w->SSTab1->widget(page)->isAncestorOf(filing));
    clickIn(filing);
    ASSERT_TRUE(filing->hasFocus());
    typeKeys("31/02/2024");
    ASSERT_EQ(filing->text(), QStringLiteral("31/02/2024"));
    const QString refusal = QStringLiteral("Data de Depósito inválida !");
    ctrlTab();
    EXPECT_EQ(services.messageTexts(), QStringList{refusal});
    EXPECT_EQ(w->SSTab1->tab(), page);
    EXPECT_TRUE(filing->hasFocus());
    wheelDownOverTabs();
    EXPECT_EQ(services.messageTexts(), (QStringList{refusal, refusal}));
    EXPECT_EQ(w->SSTab1->tab(), page);
    EXPECT_TRUE(filing->hasFocus());
    EXPECT_EQ(filing->text(), QStringLiteral("31/02/2024"));

    filing->selectAll();
    typeKeys("10/01/2024");
    ctrlTab();
    EXPECT_EQ(services.messages().size(), 2u);
    EXPECT_NE(w->SSTab1->tab(), page);
}

// Opened as the registers' menu opens it, the register takes the number
// typed at once in the box of a new process's number. That process
// included and shown, its title typed into, "Dados Gerais" clicked and the
// nature clicked into, Tab asks "Gravar as alterações?": Cancelar in a real
// box gives the keys back to the title, its tab shown again.
TEST_F(PatentTabsOnXTest, OpensWithTheKeysInABoxAndCancelarGivesThemBackAfterATab)
{
    open();
    typeKeys("00123455");
    ASSERT_EQ(w->Patente->text(), QStringLiteral("00123455"));
    includeAndShow(QStringLiteral("00123455"));
    clickTab(1);
    clickIn(w->Título);
    typeKeys("forno");
    clickTab(0);
    clickIn(w->Natureza);
    ASSERT_TRUE(w->Natureza->hasFocus());
    {
        test::RealMessageBoxes boxes;
        boxes.answerNext(QMessageBox::Cancel);
        display::keyDown("Tab");
        display::keyUp("Tab");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.texts().isEmpty() && !QApplication::activeModalWidget(); }, 60000));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Gravar as alterações?")});
    }
    EXPECT_EQ(w->SSTab1->tab(), 1);
    EXPECT_EQ(w->focusWidget(), w->Título);
    // The server hands the keys back to the window once the box is gone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(QApplication::focusWidget(), w->Título);
    typeKeys(" solar");
    EXPECT_EQ(w->Título->toPlainText(), QStringLiteral("forno solar"));
    EXPECT_EQ(w->Natureza->text(), QStringLiteral("PI"));
}

// A patent shown, "texto digitado" typed through the server into its title
// and its notes on "Descrição e Observações", then Ctrl+V and Shift+Insert
// while no program holds the clipboard: the program goes on, each box keeps
// what was typed and takes the keys that follow, and Salvar Dados stores it.
TEST_F(PatentTabsOnXTest, APasteWithNothingToPasteKeepsWhatWasTypedInTheTitleAndTheNotes)
{
    open();
    includeAndShow(QStringLiteral("00123455"));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    ASSERT_TRUE(clipboard->mimeData()->formats().isEmpty());
    clickTab(1);
    for (QPlainTextEdit* box : {w->Título, w->Observações}) {
        SCOPED_TRACE(box->objectName().toStdString());
        clickIn(box);
        ASSERT_TRUE(box->hasFocus());
        typeKeys("texto digitado");
        display::chord({"Control_L", "v"});
        display::chord({"Shift_L", "Insert"});
        EXPECT_EQ(box->toPlainText(), QStringLiteral("texto digitado"));
        typeKeys(" e mais");
        EXPECT_EQ(box->toPlainText(), QStringLiteral("texto digitado e mais"));
    }
    services.clearMessages();
    services.answerNext(ui::Answer::No);
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), (QStringList{QStringLiteral("Recalcula datas e prazos de anuidades e exame ?"),
                                                    QStringLiteral("Alterações executadas!")}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Título || '|' || Observações FROM Patentes "
                                         "WHERE número_patente = '00123455'"))
                  .toString(),
              QStringLiteral("texto digitado e mais|texto digitado e mais"));
}
