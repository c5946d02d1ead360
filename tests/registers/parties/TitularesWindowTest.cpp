/*
 * Drives the holders window as a user does, through the fixture: opening it, typing, clicking,
 * pressing the navigation buttons. After each action it checks the messages shown and the Clientes
 * rows. Between them the tests cover the defaults on load, codes given on include, a save and a
 * delete of a row that is also a client, and the refusals without the edit right. Type-ahead and
 * navigation over the holders list, date checking, the return to the registers menu and a save
 * refused after another station's change are covered too.
 */
#include "PartyWindowFixture.h"

#include "platform/db/RowImage.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "registers/parties/PartyForms.h"
#include "registers/parties/frmTitulares.h"

#include <QApplication>
#include <QTest>

using namespace orv;

namespace {

class TitularesWindowTest : public test::PartyWindowTest<frmTitulares> {
protected:
    void open() { PartyWindowTest::open(QStringLiteral("frmTitulares")); }
};

// After open the deferred start is done. The list holds the one holder, and the code box is bound
// to Código_Titular and shows 0. IsCli shows "NÃO" and is disabled. The date shows the fixture's
// today, 2024-07-09, as day/month/year, and the second country box shows BR.
TEST_F(TitularesWindowTest, LoadOpensTheListsAtOnceWithDefaults)
{
    addParty(0, 5001, QStringLiteral("TITULAR"), "S", " ");
    open();
    EXPECT_FALSE(w->deferredStartPending());
    EXPECT_EQ(w->Clientes.recordCount(), 1);
    EXPECT_EQ(w->Código->objectName(), QStringLiteral("Código_Titular"));
    EXPECT_EQ(w->Código->text(), QStringLiteral("0"));
    EXPECT_EQ(w->IsCli->text(), QStringLiteral("NÃO"));
    EXPECT_FALSE(w->IsCli->isEnabled());
    EXPECT_EQ(w->Data_Cadastramento->text(), QStringLiteral("09/07/2024"));
    EXPECT_EQ(w->Pais[1]->boundText(), QStringLiteral("BR"));
}

TEST_F(TitularesWindowTest, IncludeNumbersTheFirstHolder5001AndLaterOnesMaxPlusOne)
{
    open();
    for (const char* name : {"primeiro titular", "segundo"}) {
        // Clears the boxes before each include so the second holder is a new entry, not the first
        // one shown again.
        w->LimpaCampos(0);
        services.clearMessages();
        w->Nome_Cliente->setText(QString::fromUtf8(name));
        click(w->Incluir);
        EXPECT_EQ(services.messageTexts(),
                  QStringList({QStringLiteral("Incluir Titular?"),
                               QString::fromUtf8(name) + QStringLiteral(" foi incluido na Tabela de Titulares.")}));
    }
    // The first holder gets 5001 and the next gets 5002, with no client code and a blank type, and
    // the list then holds both.
    EXPECT_EQ(partyField("Código_Titular", 5001, "Nome_Cliente").toString(), QStringLiteral("PRIMEIRO TITULAR"));
    EXPECT_EQ(partyField("Código_Titular", 5002, "Nome_Cliente").toString(), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(partyField("Código_Titular", 5002, "Código_Cliente").toInt(), 0);
    EXPECT_EQ(partyField("Código_Titular", 5002, "Tipo_Cliente").toString(), QStringLiteral(" "));
    EXPECT_EQ(w->Clientes.recordCount(), 2);

    // A name that differs only in case from the selected holder is a new holder.
    select(5001);
    services.clearMessages();
    // The typed text replaces the shown name, as the name stored under 5003 shows.
    w->Nome_Cliente->takeFocus();
    QTest::keyClicks(w->Nome_Cliente, QStringLiteral("Primeiro Titular"));
    click(w->Incluir);
    EXPECT_EQ(partyField("Código_Titular", 5003, "Nome_Cliente").toString(), QStringLiteral("PRIMEIRO TITULAR"));

    // Including the selected holder unchanged is refused with one message and no row.
    select(5001);
    services.clearMessages();
    click(w->Incluir);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Titular já cadastrado !")});
    EXPECT_EQ(partyCount(), 3);
}

TEST_F(TitularesWindowTest, SavingAClientsHolderRowKeepsItsClientData)
{
    addParty(7, 7, QStringLiteral("ACME"), "S", "C");
    open();
    select(7);
    // IsCli reads "SIM" because the loaded row also has a client code.
    EXPECT_EQ(w->IsCli->text(), QStringLiteral("SIM"));
    w->Nome_Divisão->setText(QStringLiteral("Divisão Sul"));
    w->UF[0]->setText(QStringLiteral("rj"));
    // The UF box upper-cases "rj" when it is checked, so 'RJ' is stored.
    ASSERT_TRUE(w->UF[0]->runValidate());
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Alterações executadas!")});
    // The holder save keeps the row's client code and its 'C' type.
    EXPECT_EQ(partyField("Código_Titular", 7, "Tipo_Cliente").toString(), QStringLiteral("C"));
    EXPECT_EQ(partyField("Código_Titular", 7, "Código_Cliente").toInt(), 7);
    EXPECT_EQ(partyField("Código_Titular", 7, "Nome_Divisão").toString(), QStringLiteral("Divisão Sul"));
    EXPECT_EQ(partyField("Código_Titular", 7, "UF_Sede").toString(), QStringLiteral("RJ"));
}

TEST_F(TitularesWindowTest, DeleteIsRefusedWhileAProcessNamesTheHolderAndKeepsAClientRow)
{
    addParty(7, 7, QStringLiteral("ACME"), "S", "C");
    addDesign(QStringLiteral("DI 6500001-1"), 1, 7);
    open();
    select(7);
    // The design names holder 7, so the delete shows only the refusal, under the deletion title.
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral(
                  "Titular não pode ser excluído !\n\n\rExiste Patente ou Desenho Industrial associados a êle")});
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Exclusão Titulares"));

    db().execute(QStringLiteral("DELETE FROM DesenhoIndustrial"));
    services.clearMessages();
    click(w->Excluir);
    // Two messages, a confirmation naming ACME and then the result; the row stays as client 7 with
    // its holder role off, so it drops from the holders list.
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages()[0].text, QStringLiteral("Exclui Titular \n\rACME"));
    EXPECT_EQ(partyField("Código_Cliente", 7, "Código_Titular").toInt(), 0);
    EXPECT_EQ(partyField("Código_Cliente", 7, "IsTit").toString(), QStringLiteral("N"));
    EXPECT_EQ(w->Clientes.recordCount(), 0);
}

TEST_F(TitularesWindowTest, NoEditRightChangesNothing)
{
    addParty(0, 5001, QStringLiteral("TITULAR"), "S", " ");
    loginWithoutEditRight();
    open();
    select(5001);
    // Each of the four editing buttons is clicked in turn, and the helper checks that each shows
    // only the refusal.
    expectEditingRefused(QStringLiteral("Inclusão Titulares"), QStringLiteral("Exclusão Titulares"));
    EXPECT_EQ(partyCount(), 1);
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("TITULAR"));
}

TEST_F(TitularesWindowTest, TypeAheadAndNavigationFollowTheHoldersList)
{
    addParty(0, 5002, QStringLiteral("BRAVO"), "S", " ");
    addParty(3, 3, QStringLiteral("ALFA"), "S");
    addParty(4, 0, QStringLiteral("AAA SO CLIENTE"));
    open();
    w->Selec_Cliente->takeFocus();
    QTest::keyClicks(w->Selec_Cliente, QStringLiteral("a"));
    // Typing "a" jumps to ALFA, the first holder name starting with it.
    EXPECT_EQ(w->Selec_Cliente->text(), QStringLiteral("ALFA")); // clients are not in the list
    // Return loads the chosen holder and moves focus to the division box.
    QTest::keyClick(w->Selec_Cliente, Qt::Key_Return);
    EXPECT_EQ(w->Código->text(), QStringLiteral("3"));
    EXPECT_EQ(QApplication::focusWidget(), w->Nome_Divisão);

    // The list runs ALFA, BRAVO, so Prev at the first entry and Next at the last both stay where
    // they are.
    press(w->PrevProc);
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("ALFA"));
    press(w->NextProc);
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("BRAVO"));
    EXPECT_EQ(w->IsCli->text(), QStringLiteral("NÃO"));
    press(w->NextProc);
    EXPECT_EQ(w->Código->text(), QStringLiteral("5002"));

    w->Selec_Cliente->takeFocus();
    // Escape clears the selection box and the shared type-ahead buffer, but the loaded holder
    // stays shown.
    QTest::keyClick(w->Selec_Cliente, Qt::Key_Escape);
    EXPECT_TRUE(w->Selec_Cliente->text().isEmpty());
    EXPECT_TRUE(g->TypeAheadBuffer.isEmpty());
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("BRAVO"));
    services.clearMessages();
    // With the selection cleared, a save counts as no loaded row and points the user to Incluir.
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Isto é uma inclusão? Caso positivo, use a tecla Incluir!")});
}

} // namespace

namespace {

TEST_F(TitularesWindowTest, RegistrationDateIsCheckedWhenLeavingItsBox)
{
    open();
    // Short years and dotted dates are accepted and shown as dd/MM/yyyy.
    const std::pair<const char*, const char*> cases[] = {{"5/3/24", "05/03/2024"}, {"29.02.2024", "29/02/2024"}};
    for (const auto& [typed, shown] : cases) {
        w->Data_Cadastramento->setText(QString::fromLatin1(typed));
        EXPECT_TRUE(w->Data_Cadastramento->runValidate());
        EXPECT_EQ(w->Data_Cadastramento->text(), QString::fromLatin1(shown));
    }
    // Empty text, 31 April, 29 February of a non-leap year and plain words are refused, each with
    // one critical message.
    for (const char* typed : {"", "31/04/2024", "29/02/2023", "ontem"}) {
        services.clearMessages();
        w->Data_Cadastramento->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(w->Data_Cadastramento->runValidate()) << typed;
        EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Data de Cadastramento inválida !")});
        EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
    }
}

TEST_F(TitularesWindowTest, LeavingShowsTheRegistersMenuAgain)
{
    ui::Form* menu = nullptr;
    // A plain form is registered and created under the registers menu's name so the window has a
    // menu to hide and show again.
    ui::FormRegistry::instance().registerForm(QStringLiteral("frmMenuCadastros"), [&menu] {
        return menu = new ui::Form(QStringLiteral("frmMenuCadastros"));
    });
    ui::FormRegistry::instance().form(QStringLiteral("frmMenuCadastros"));
    ASSERT_NE(menu, nullptr);
    open();
    EXPECT_FALSE(menu->isVisible());
    click(w->Sair);
    EXPECT_TRUE(menu->isVisible());
    // Leaving also removes the holders window from the registry.
    EXPECT_EQ(ui::FormRegistry::instance().existing(QStringLiteral("frmTitulares")), nullptr);
}

} // namespace

namespace {

// The clients register of another station changed the row this window
// loaded: the holder's save writes nothing and shows the row afresh, with
// the box the user typed in (and the other station did not touch) kept.
TEST_F(TitularesWindowTest, ASaveOverAnotherStationsChangeIsRefused)
{
    addParty(0, 5001, QStringLiteral("TITULAR"), "S", " ");
    open();
    select(5001);
    w->Nome_Divisão->setText(QStringLiteral("Divisão Norte"));
    // The other station gives the row a client code and a 'C' type but leaves the division
    // untouched.
    otherStation(QStringLiteral("UPDATE Clientes SET Código_Cliente = 9, Tipo_Cliente = 'C'"));
    const QString theirs = partyRows();
    click(w->AlterarDados);
    // Two messages, the first one saying the row was changed, and the stored rows stay exactly as
    // the other station left them.
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages().front().text, db::rowChangedMessage());
    EXPECT_EQ(partyRows(), theirs);
    // "SIM" shows the row was read afresh with its new client code.
    EXPECT_EQ(w->IsCli->text(), QStringLiteral("SIM"));
    EXPECT_EQ(w->Nome_Divisão->text(), QStringLiteral("Divisão Norte"));
}

} // namespace
