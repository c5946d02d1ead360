/*
 * Tests of the gazette reading menu. They check which of its buttons are enabled, that the
 * registers menu opens the dispatch-code editor, and the two gates on its main actions. Reading an
 * issue needs the user's edit right, while applying one needs a row in Revista. The fixture's
 * services record the messages and modal dialogs shown, and the tests check those lists instead of
 * real windows.
 */
#include "GazetteWindowFixture.h"

#include "gazette/frmMenuLeitura.h"
#include "registers/parties/PartyForms.h"
#include "registers/parties/frmMenuCadastros.h"

#include <QLabel>

using namespace orv;

namespace {

class MenuLeituraWindowTest : public test::GazetteWindowTest {
protected:
    frmMenuLeitura* w = nullptr;

    void open()
    {
        w = openModeless<frmMenuLeitura>(QStringLiteral("frmMenuLeitura"));
        ASSERT_NE(w, nullptr);
    }
    // One Revista row is enough for the applying button to count an issue as read.
    void storeAnIssue()
    {
        db().execute(QStringLiteral("INSERT INTO Revista (NumRevista, DataRevista, OrdemProc, Despacho, pat_ped) "
                                    "VALUES ('P2861', '2025-11-04', 1, '3.1', 'PI 0000001-1')"));
    }
};

// Every button listed is enabled, and `Relat` is the one left disabled.
TEST_F(MenuLeituraWindowTest, OnlyTheButtonsOfBuiltWindowsAreEnabled)
{
    open();
    EXPECT_EQ(w->Escritório->text(), QStringLiteral("A & B & C"));
    for (QWidget* b : {static_cast<QWidget*>(w->LerRPI), static_cast<QWidget*>(w->AtualizaCadastro),
                       static_cast<QWidget*>(w->VoltarMenuPrinc), static_cast<QWidget*>(w->AtualizaColidencias),
                       static_cast<QWidget*>(w->PesqColidGeral), static_cast<QWidget*>(w->PesqColidGrupo),
                       static_cast<QWidget*>(w->PesqRPIMarca), static_cast<QWidget*>(w->PesqRPITitular),
                       static_cast<QWidget*>(w->PesqRPIProcurador), static_cast<QWidget*>(w->PesqProc),
                       static_cast<QWidget*>(w->PesqMeusProc), static_cast<QWidget*>(w->PesqmeusContratos)}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(b->isEnabled());
    }
    EXPECT_FALSE(w->Relat->isEnabled());
}

TEST_F(MenuLeituraWindowTest, TheRegistersMenuOpensTheDispatchCodes)
{
    // The party forms are registered first so that the registers menu and the editor it opens can
    // be created.
    registerPartyForms(*g);
    auto* menu = openModeless<frmMenuCadastros>(QStringLiteral("frmMenuCadastros"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->Despachos->isEnabled());
    // Opening the editor hides the menu, and unloading the editor shows the menu again.
    click(menu->Despachos);
    ui::Form* editor = ui::FormRegistry::instance().existing(QStringLiteral("frmDespachos"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(menu->isVisible());
    editor->unload();
    EXPECT_TRUE(menu->isVisible());
}

// With Revista empty, applying warns with the program's title and opens nothing. Reading opens its
// dialog whatever Revista holds. Once a row is stored, applying opens its dialog, and the menu
// stays visible behind it.
TEST_F(MenuLeituraWindowTest, ApplyingNeedsAnIssueAndReadingTheEditRight)
{
    open();
    click(w->AtualizaCadastro);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Nenhuma revista lida !"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Exclamation);
    EXPECT_EQ(services.lastMessage().title, ui::programTitle());
    EXPECT_TRUE(services.modalsShown().isEmpty());

    // Reading does not look at Revista.
    services.clearMessages();
    click(w->LerRPI);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(services.modalsShown(), QStringList{QStringLiteral("frmDialogoLeitura")});

    storeAnIssue();
    click(w->AtualizaCadastro);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(services.modalsShown(),
              QStringList({QStringLiteral("frmDialogoLeitura"), QStringLiteral("frmDialogoAtualizaCadastro")}));
    EXPECT_TRUE(w->isVisible());
}

// A user without the edit right gets a critical refusal titled "Leitura de Revistas", and no
// reading dialog opens.
TEST_F(MenuLeituraWindowTest, WithoutTheEditRightNoIssueIsRead)
{
    storeAnIssue();
    loginWithoutEditRight();
    open();
    click(w->LerRPI);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Acesso não autorizado !"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Leitura de Revistas"));
    EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    EXPECT_TRUE(services.modalsShown().isEmpty());

    // Applying is open to every user; the run itself checks the right.
    click(w->AtualizaCadastro);
    EXPECT_EQ(services.modalsShown(), QStringList{QStringLiteral("frmDialogoAtualizaCadastro")});
}

} // namespace
