// The program as the office uses it: login, main menu, registers menu, a
// register, and back.

#include "OfficeFixture.h"

#include "platform/ui/Controls.h"
#include "registers/parties/PartyForms.h"
#include "registers/parties/PartiesWindow.h"
#include "registers/parties/frmMenuCadastros.h"
#include "startup/Application.h"
#include "startup/MenuGeral.h"
#include "startup/frmDialogoSenha.h"

#include <QTest>

using namespace orv;
using orv::test::OfficeTest;

// Walks the whole program as a user: master login, main menu, registers menu, clients window, and
// back out. It then ends the program once, with no message shown.
TEST_F(OfficeTest, FromLoginToTheClientsRegisterAndBack)
{
    Globals g(folder);
    int ended = 0;
    // Counts the program-end calls so the exit button can be checked to end it exactly once.
    g.onProgramEnd = [&] { ++ended; };
    // The callback registers the party forms, which is why only Clientes is enabled in the
    // registers menu.
    ASSERT_TRUE(startProgram(g, [](Globals& globals) { registerPartyForms(globals); }));
    ui::FormRegistry& forms = ui::FormRegistry::instance();

    auto* login = forms.formAs<frmDialogoSenha>(QStringLiteral("frmDialogoSenha"));
    QTest::keyClicks(login->Senha, test::MasterPassword);
    QTest::mouseClick(login->OK, Qt::LeftButton);
    auto* menu = qobject_cast<MenuGeral*>(forms.existing(QStringLiteral("MenuGeral")));
    ASSERT_TRUE(menu && menu->isVisible());
    ASSERT_TRUE(menu->Cadastros->isEnabled());

    QTest::mouseClick(menu->Cadastros, Qt::LeftButton);
    auto* registers = qobject_cast<frmMenuCadastros*>(forms.existing(QStringLiteral("frmMenuCadastros")));
    ASSERT_TRUE(registers && registers->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(registers->Clientes->isEnabled());
    EXPECT_FALSE(registers->Patentes->isEnabled()); // not registered here

    QTest::mouseClick(registers->Clientes, Qt::LeftButton);
    auto* clients = qobject_cast<PartyWindow*>(forms.existing(QStringLiteral("frmClientes")));
    ASSERT_TRUE(clients && clients->isVisible());
    EXPECT_FALSE(registers->isVisible());
    QTest::mouseClick(clients->Sair, Qt::LeftButton);
    EXPECT_TRUE(registers->isVisible());

    QTest::mouseClick(registers->VoltarMenuPrinc, Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    // Command2 of the main menu ends the program.
    QTest::mouseClick(menu->Command2, Qt::LeftButton);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(services.messages().empty());
    // The registry is a process-wide instance, so the forms made here are dropped from it at the
    // end.
    forms.reset();
}
