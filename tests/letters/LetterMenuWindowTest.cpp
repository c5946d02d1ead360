/*
 * Drives the letters menu through the form registry. The main menu's FormsINPI button opens
 * frmMenuCartas and hides the main menu. The letters menu enables a button only when its form is
 * registered, and it rechecks this each time it is shown. A window opened from the menu hides it,
 * and closing that window by any path shows the menu again. Leaving the letters menu destroys it
 * and shows the main menu. Forms are fetched back by name with existing(), which yields null once
 * a form is gone.
 */
#include "LettersWindowFixture.h"

#include "letters/frmMenuCartas.h"
#include "letters/frmPapeletaRec.h"
#include "platform/ui/Controls.h"
#include "startup/MenuGeral.h"

#include <QLabel>
#include <QPointer>

using namespace orv;

namespace {

// A request window another part of the program builds, standing in here
// to show that its button lights up once it is registered.
class StandInWindow : public ui::Form {
public:
    // loads counts onLoad calls on this instance.
    explicit StandInWindow(const QString& name) : ui::Form(name) {}
    int loads = 0;

protected:
    void onLoad() override { ++loads; }
};

class LetterMenuWindowTest : public orv::test::LettersWindowTest {
protected:
    // Shows the main menu, clicks its letters button and returns the letters menu the click
    // created. The result is null if none exists.
    frmMenuCartas* openFromMainMenu()
    {
        mainMenu = dynamic_cast<MenuGeral*>(ui::FormRegistry::instance().form(QStringLiteral("MenuGeral")));
        mainMenu->showModeless();
        EXPECT_TRUE(mainMenu->FormsINPI->isEnabled());
        mainMenu->FormsINPI->click();
        return dynamic_cast<frmMenuCartas*>(ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCartas")));
    }
    // QPointer turns null if the main menu is destroyed, instead of dangling.
    QPointer<MenuGeral> mainMenu;
};

} // namespace

TEST_F(LetterMenuWindowTest, ButtonsLightUpOnlyForWindowsThatExist)
{
    // The office name is stored with a doubled ampersand, and the menu's label shows a single one.
    g->OfficeName = QStringLiteral("Lima && Souza"); // as the login leaves it
    frmMenuCartas* menu = openFromMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(mainMenu->isVisible());
    EXPECT_EQ(menu->Escritório->text(), QStringLiteral("Lima & Souza"));
    // These five forms are registered, so their buttons are enabled.
    for (ui::PictureButton* built : {menu->CartasDespacho, menu->CartasProrrogação, menu->CartasAvulsas, menu->Papeleta,
                                     menu->PagAnuidade})
        EXPECT_TRUE(built->isEnabled()) << built->objectName().toStdString();
    // These four forms are not registered, so their buttons stay disabled.
    for (ui::PictureButton* notYet : {menu->PedPatente2010, menu->Command3, menu->PedPCT2010, menu->Command2})
        EXPECT_FALSE(notYet->isEnabled()) << notYet->objectName().toStdString();
    EXPECT_EQ(menu->PedPCT2010->text(), QStringLiteral("PCT - Entrada na\nFase Nacional"));

    // A window registered later lights its button when the menu comes back.
    StandInWindow* pct = nullptr;
    // The factory registered here builds the window on demand, and pct captures the instance it
    // builds.
    ui::FormRegistry::instance().registerForm(QStringLiteral("frmPedPCT2010"), [&pct] {
        pct = new StandInWindow(QStringLiteral("frmPedPCT2010"));
        return pct;
    });
    // Enabled states are recomputed on showing, so the menu is hidden and shown again to see the
    // new registration.
    menu->hide();
    menu->showModeless();
    ASSERT_TRUE(menu->PedPCT2010->isEnabled());
    menu->PedPCT2010->click();
    ASSERT_NE(pct, nullptr);
    EXPECT_TRUE(pct->isVisible());
    EXPECT_FALSE(menu->isVisible());
    // After opening a window the busy pointer is cleared.
    EXPECT_FALSE(services.busy()); // the pointer is back to the arrow
}

TEST_F(LetterMenuWindowTest, AWindowClosedByItsCloseBoxBringsTheMenuBackAndOpensAfresh)
{
    frmMenuCartas* menu = openFromMainMenu();
    menu->Papeleta->click();
    // QPointer, so a closed and deleted window reads as null instead of dangling.
    QPointer<frmPapeletaRec> note =
        dynamic_cast<frmPapeletaRec*>(ui::FormRegistry::instance().existing(QStringLiteral("frmPapeletaRec")));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(menu->isVisible());
    note->Assunto->setText(QStringLiteral("esquecido"));
    // Closing by the close box brings the menu back, just like Sair below.
    note->close();
    EXPECT_TRUE(menu->isVisible());
    menu->Papeleta->click();
    // The second click builds a new instance, so the text typed before is gone.
    note = dynamic_cast<frmPapeletaRec*>(ui::FormRegistry::instance().existing(QStringLiteral("frmPapeletaRec")));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Assunto->text(), QString()); // loaded afresh
    note->Sair->click();
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(LetterMenuWindowTest, LeavingTheMenuEitherWayBringsTheMainMenuBack)
{
    frmMenuCartas* menu = openFromMainMenu();
    // Both ways out destroy the letters menu, so openFromMainMenu builds a fresh one each time.
    menu->VoltarMenuPrinc->click();
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_EQ(ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCartas")), nullptr);

    menu = openFromMainMenu();
    EXPECT_FALSE(mainMenu->isVisible());
    menu->close();
    EXPECT_TRUE(mainMenu->isVisible());
    EXPECT_EQ(ui::FormRegistry::instance().existing(QStringLiteral("frmMenuCartas")), nullptr);
}
