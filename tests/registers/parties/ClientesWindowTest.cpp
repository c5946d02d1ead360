/*
 * Exercises the client register window through a shared party-window fixture that opens the form,
 * seeds client and process rows, records every message box in services instead of showing it, and
 * can change rows as a second workstation would. Each test calls open(), sometimes after seeding
 * rows with addParty, addPatent or addDesign. It then acts through clicks, keystrokes or direct
 * widget setters and checks two things: the recorded messages, and the stored rows read back with
 * partyField, partyCount and partyRows. Messages pile up over a test, so steps that compare them
 * exactly call services.clearMessages() first.
 */
#include "PartyWindowFixture.h"

#include "platform/db/RowImage.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataGrid.h"
#include "registers/parties/frmClientes.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using namespace orv;

namespace {

// Binds the generic party-window fixture to frmClientes so every test below shares its seeding
// helpers and message recorder.
class ClientesWindowTest : public test::PartyWindowTest<frmClientes> {
protected:
    // Passes the form's registry name to the base open, which builds and shows the window under
    // test.
    void open() { PartyWindowTest::open(QStringLiteral("frmClientes")); }
};

TEST_F(ClientesWindowTest, DeferredStartProposesAHolderAndClearingDoesNot)
{
    open();
    // A fresh open proposes a new holder of type C. Código "0" is the mark used throughout these
    // tests for "no client loaded".
    EXPECT_EQ(w->IsTit->currentText(), QStringLiteral("SIM"));
    EXPECT_EQ(w->Tipo_Cliente->currentText(), QStringLiteral("C"));
    EXPECT_EQ(w->Código->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Data_Cadastramento->text(), QStringLiteral("09/07/2024"));
    // Pais[0] is a data combo: boundText is the stored code, while Pais[1] shows the country's
    // name.
    EXPECT_EQ(w->Pais[0]->boundText(), QStringLiteral("BR"));
    EXPECT_EQ(w->Pais[1]->text(), QStringLiteral("BRASIL"));

    w->Nome_Cliente->setText(QStringLiteral("x"));
    click(w->Limpar);
    // Asserted before lastMessage is read, so a missing confirmation stops the test instead of
    // reading an empty list.
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Limpar todos os campos?"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Limpar Campos"));
    // Clearing does not repeat the start-up proposal: the holder flag drops to NÃO.
    EXPECT_EQ(w->IsTit->currentText(), QStringLiteral("NÃO"));
    EXPECT_TRUE(w->Nome_Cliente->text().isEmpty());
}

// Opened from the menu, the window has the keys in the box of a new
// client's name: what is typed at once lands there, not on the tabs.
TEST_F(ClientesWindowTest, OpensWithTheKeysInTheNewClientsName)
{
    open();
    // Asserted first, because typeKeys gets no target and the check below only means something if
    // the name box holds the focus.
    ASSERT_EQ(QApplication::focusWidget(), w->Nome_Cliente);
    test::typeKeys(QStringLiteral("ACME"));
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("ACME"));
}

TEST_F(ClientesWindowTest, IncludeWritesEveryBoxAndClears)
{
    open();
    // Real keystrokes rather than setText, so NomeCliente, a second box that mirrors the typed
    // name, is updated too.
    QTest::keyClicks(w->Nome_Cliente, QStringLiteral("empresa d'ouro"));
    EXPECT_EQ(w->NomeCliente->text(), QStringLiteral("empresa d'ouro"));
    // Index 0 of the address arrays is the seat and index 1 the correspondence address, as the
    // stored pais_sede and Pais_Corresp show below.
    w->Pais[0]->setBoundText(QStringLiteral("PT"));
    w->UF[1]->setText(QStringLiteral("SP"));
    // Arrays are 0-based and columns 1-based: fax[4] is stored as fax5.
    w->fax[4]->setText(QStringLiteral("11 5555"));
    w->Observações->setPlainText(QStringLiteral("duas\nlinhas"));
    click(w->Incluir);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Incluir Cliente?"),
                           QStringLiteral("empresa d'ouro foi incluido na Tabela de Clientes.")}));
    // The confirmation offers OK/Cancel; the recorder answers it so that the include goes ahead.
    EXPECT_EQ(services.messages()[0].buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(services.messages()[1].title, QStringLiteral("Inclusão Clientes"));

    // Names are stored in upper case even though the box kept the typed lower case.
    EXPECT_EQ(partyField("Código_Cliente", 1, "Nome_Cliente").toString(), QStringLiteral("EMPRESA D'OURO"));
    // The first client gets code 1 and, being a holder, takes its own code as Código_Titular.
    EXPECT_EQ(partyField("Código_Cliente", 1, "Código_Titular").toInt(), 1);
    EXPECT_EQ(partyField("Código_Cliente", 1, "IsTit").toString(), QStringLiteral("S"));
    EXPECT_EQ(partyField("Código_Cliente", 1, "pais_sede").toString(), QStringLiteral("PT"));
    EXPECT_EQ(partyField("Código_Cliente", 1, "Pais_Corresp").toString(), QStringLiteral("BR"));
    EXPECT_EQ(partyField("Código_Cliente", 1, "fax5").toString(), QStringLiteral("11 5555"));
    EXPECT_EQ(partyField("Código_Cliente", 1, "Observações").toString(), QStringLiteral("duas\nlinhas"));
    // The date is stored as ISO text and shown dd/MM/yyyy when loaded back.
    EXPECT_EQ(partyField("Código_Cliente", 1, "Data_Cadastramento").toString(), QStringLiteral("2024-07-09"));
    EXPECT_EQ(partyField("Código_Cliente", 1, "CGC").toString(), QString());
    // An empty CGC box is stored as an empty string, not as NULL.
    EXPECT_FALSE(partyField("Código_Cliente", 1, "CGC").isNull());

    // After a successful include the form is cleared and the selection list holds the new row.
    EXPECT_EQ(w->Código->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Selec_Cliente->text().isEmpty());
    EXPECT_EQ(w->Clientes.recordCount(), 1);

    // Loading it back shows what was typed.
    select(1);
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("EMPRESA D'OURO"));
    EXPECT_EQ(w->IsTit->currentText(), QStringLiteral("SIM"));
    EXPECT_EQ(w->Pais[0]->boundText(), QStringLiteral("PT"));
    EXPECT_EQ(w->Observações->toPlainText(), QStringLiteral("duas\nlinhas"));
    EXPECT_EQ(w->Data_Cadastramento->text(), QStringLiteral("09/07/2024"));
}

TEST_F(ClientesWindowTest, IncludeRefusals)
{
    // One existing client gives the duplicate case a name to collide with, and lets every case
    // check that the count stays at 1.
    addParty(1, 0, QStringLiteral("ACME"));
    open();
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QString message;
    };
    const Case cases[] = {
        {"no name", [] {}, QStringLiteral("Nome do Cliente é obrigatório.")},
        {"agent as holder",
         [this] {
             w->Nome_Cliente->setText(QStringLiteral("Agente"));
             w->Tipo_Cliente->setCurrentText(QStringLiteral("A"));
             w->IsTit->setCurrentText(QStringLiteral("SIM"));
         },
         QStringLiteral(" Cliente não pode ser Agente e Titular !")},
        {"name of the selected client",
         [this] {
             // Loading the existing client and including it again must hit the duplicate check.
             // Setting the holder flag to NÃO keeps the agent-holder rule out of the way.
             select(1);
             w->IsTit->setCurrentText(QStringLiteral("NÃO"));
         },
         QStringLiteral(" Cliente já cadastrado !")},
        {"impossible registration date",
         [this] {
             w->Nome_Cliente->setText(QStringLiteral("Nova"));
             w->Data_Cadastramento->setText(QStringLiteral("31/04/2024"));
         },
         QStringLiteral("Data de Cadastramento inválida !")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from cleared boxes and an empty message list, so prepare sets only what
        // that case needs.
        w->LimpaCampos(0);
        services.clearMessages();
        c.prepare();
        click(w->Incluir);
        // Exactly one message means the refusal comes before any confirmation is asked. Leading
        // spaces are part of the expected texts.
        EXPECT_EQ(services.messageTexts(), QStringList{c.message});
        EXPECT_EQ(partyCount(), 1);
    }
}

TEST_F(ClientesWindowTest, EveryChangeNeedsTheEditRight)
{
    addParty(1, 0, QStringLiteral("ACME"));
    // The login without the edit right must happen before open so that the window is built under
    // it.
    loginWithoutEditRight();
    open();
    select(1);
    w->Nome_Cliente->setText(QStringLiteral("Outra"));
    // The helper gets the titles of the include and delete messages; after it, the stored name is
    // unchanged while the box keeps the typed one.
    expectEditingRefused(QStringLiteral("Inclusão Clientes"), QStringLiteral("Exclusão Clientes"));
    EXPECT_EQ(partyCount(), 1);
    EXPECT_EQ(partyField("Código_Cliente", 1, "Nome_Cliente").toString(), QStringLiteral("ACME"));
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("Outra"));
}

TEST_F(ClientesWindowTest, RefusalsCarryTheirExactLineBreaks)
{
    // Client 1 is also holder 3, flagged S; the patent below is tied to both codes.
    addParty(1, 3, QStringLiteral("ACME"), "S");
    addPatent(QStringLiteral("PI 0012345-5"), 1, 3);
    open();
    select(1);
    click(w->Excluir);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.lastMessage().text,
              QStringLiteral("Cliente não pode ser excluído !\n\n\rExiste Patente ou Desenho industrial associados a êle"));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Exclusão Clientes"));

    services.clearMessages();
    // Taking away the holder role is refused while a process names this client as holder, so
    // Código_Titular stays 3.
    w->IsTit->setCurrentText(QStringLiteral("NÃO"));
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Cliente não pode deixar de ser Titular !\n\n\rExiste Patente ou Desenho "
                                         "Industrial associados a êle como Titular")});
    EXPECT_EQ(partyField("Código_Cliente", 1, "Código_Titular").toInt(), 3);
    EXPECT_EQ(partyCount(), 1);
}

TEST_F(ClientesWindowTest, DeletingATwoRoleClientAsksByNameAndKeepsTheHolder)
{
    // ACME is both client 1 and holder 3, so deleting it must touch the holder record too.
    addParty(1, 3, QStringLiteral("ACME"), "S");
    addParty(2, 0, QStringLiteral("BETA"));
    open();
    select(1);
    // Answering No to the confirmation must leave the holder row still pointing at client 1.
    services.answerNext(ui::Answer::No);
    click(w->Excluir);
    EXPECT_EQ(services.lastMessage().text, QStringLiteral("Exclui Cliente \n\rACME"));
    EXPECT_EQ(services.lastMessage().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(partyField("Código_Titular", 3, "Código_Cliente").toInt(), 1);

    services.clearMessages();
    // With no answer queued the delete goes ahead: the confirmation is followed by the success
    // message.
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Exclui Cliente \n\rACME"), QStringLiteral("Cliente excluído ! ")}));
    // The holder row survives with its client code set to 0, so the table still holds two rows
    // while the list shows only BETA.
    EXPECT_EQ(partyField("Código_Titular", 3, "Código_Cliente").toInt(), 0);
    EXPECT_EQ(partyCount(), 2);
    EXPECT_EQ(w->Clientes.recordCount(), 1);
    EXPECT_EQ(w->Código->text(), QStringLiteral("0"));
}

TEST_F(ClientesWindowTest, SaveMakesAClientAHolderAndSaysSo)
{
    addParty(4, 0, QStringLiteral("ACME"));
    // A holder-only row with client code 0 and holder code 5001 sits in the table, yet the new
    // holder code is still 4, the client's own code.
    addParty(0, 5001, QStringLiteral("TITULAR"), "S", " ");
    open();
    select(4);
    EXPECT_EQ(w->IsTit->currentText(), QStringLiteral("NÃO"));
    w->IsTit->setCurrentText(QStringLiteral("SIM"));
    w->Número_CGC->setText(QStringLiteral("12.345.678/0001-90"));
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Alterações executadas!")});
    EXPECT_EQ(partyField("Código_Cliente", 4, "Código_Titular").toInt(), 4);
    EXPECT_EQ(partyField("Código_Cliente", 4, "CGC").toString(), QStringLiteral("12.345.678/0001-90"));

    // After Delete in the selection combo, a save is taken for an include.
    select(4);
    services.clearMessages();
    // Delete in the selection combo empties its text and sets its bound value to "0", after which
    // a save is taken as an include attempt.
    w->Selec_Cliente->takeFocus();
    QTest::keyClick(w->Selec_Cliente, Qt::Key_Delete);
    EXPECT_TRUE(w->Selec_Cliente->text().isEmpty());
    EXPECT_EQ(w->Selec_Cliente->boundText(), QStringLiteral("0"));
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(),
              QStringList{QStringLiteral("Isto é uma inclusão? Caso positivo, use botão Incluir.")});
}

TEST_F(ClientesWindowTest, TypeAheadPicksTheFirstNameAndEnterLoadsIt)
{
    addParty(1, 0, QStringLiteral("SOUZA"));
    addParty(2, 0, QStringLiteral("SILVEIRA"));
    addParty(3, 0, QStringLiteral("Silva"));
    open();
    // The list is refreshed before typing, so the type-ahead searches rows that include the three
    // just added.
    w->Clientes.refresh();
    w->Selec_Cliente->takeFocus();
    // Matching ignores case: "sil" fits both SILVEIRA and Silva. Silva is chosen as the first of
    // the list's order, since "silva" sorts before "silve".
    QTest::keyClicks(w->Selec_Cliente, QStringLiteral("sil"));
    EXPECT_EQ(w->Selec_Cliente->text(), QStringLiteral("Silva"));
    QTest::keyClicks(w->Selec_Cliente, QStringLiteral("ve"));
    EXPECT_EQ(w->Selec_Cliente->text(), QStringLiteral("SILVEIRA"));
    // A key that matches nothing leaves the shown name as it was and is not added to the buffer,
    // which holds the accepted keys in upper case.
    QTest::keyClicks(w->Selec_Cliente, QStringLiteral("x"));
    EXPECT_EQ(w->Selec_Cliente->text(), QStringLiteral("SILVEIRA"));
    EXPECT_EQ(g->TypeAheadBuffer, QStringLiteral("SILVE"));
    // Return loads the shown client and sends the focus on to the client type.
    QTest::keyClick(w->Selec_Cliente, Qt::Key_Return);
    EXPECT_EQ(w->Código->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("SILVEIRA"));
    EXPECT_EQ(QApplication::focusWidget(), w->Tipo_Cliente);
}

TEST_F(ClientesWindowTest, PreviousAndNextStopAtBothEnds)
{
    // Rows are seeded out of order, yet the steps below go ANA, BRUNO, CARLOS.
    addParty(3, 0, QStringLiteral("CARLOS"));
    addParty(1, 0, QStringLiteral("ANA"));
    addParty(2, 0, QStringLiteral("BRUNO"));
    open();
    // press rather than click. With no client loaded, Next does nothing.
    press(w->NextProc); // nothing selected: nothing happens
    EXPECT_EQ(w->Código->text(), QStringLiteral("0"));
    select(1);
    // Previous on the first client stays there, showing no message.
    press(w->PrevProc);
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("ANA"));
    press(w->NextProc);
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(w->Selec_Cliente->text(), QStringLiteral("BRUNO"));
    press(w->NextProc);
    press(w->NextProc);
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("CARLOS"));
    EXPECT_EQ(w->Código->text(), QStringLiteral("3"));
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(w->PrevProc->interval(), 200);
}

TEST_F(ClientesWindowTest, ProcessListsShowTheLoadedClientsProcessesOnly)
{
    addParty(1, 0, QStringLiteral("ACME"));
    // Two patents of client 1, one of client 2 and one design of client 1, so the counts show the
    // filtering by client.
    addPatent(QStringLiteral("PI 0012345-5"), 1);
    addPatent(QStringLiteral("PI 0099999-1"), 1);
    addPatent(QStringLiteral("PI 0011111-1"), 2);
    addDesign(QStringLiteral("DI 6500001-1"), 1);
    open();
    select(1);
    // Tab 3 lists patents and tab 4 designs; their counts come from the loaded client's code.
    w->SSTab1->setTab(3);
    EXPECT_EQ(w->QtPatentes->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Patentes.value(0, QStringLiteral("Data_Depósito")).toString(), QStringLiteral("2020-03-15"));
    w->SSTab1->setTab(4);
    EXPECT_EQ(w->QtDesenhos->text(), QStringLiteral("1"));

    // Once the name box no longer holds the loaded name, reopening the patents tab shows a count
    // of 0.
    w->Nome_Cliente->setText(QStringLiteral("ACME EDITADO"));
    w->SSTab1->setTab(3);
    EXPECT_EQ(w->QtPatentes->text(), QStringLiteral("0"));
}

// A process register that records how it was opened.
class FakeRegister : public ui::Form {
public:
    FakeRegister() : ui::Form(QStringLiteral("frmPatentes"))
    {
        Patente->setObjectName(QStringLiteral("Patente"));
        OrigemForm->setObjectName(QStringLiteral("OrigemForm"));
        // Reparenting makes the form own and delete both boxes, which are created by the member
        // initialisers before the constructor body runs.
        Patente->setParent(this);
        OrigemForm->setParent(this);
    }
    ui::TextBox* Patente = new ui::TextBox;
    ui::TextBox* OrigemForm = new ui::TextBox;
};

TEST_F(ClientesWindowTest, DoubleClickOnAProcessOpensItsRegisterOnlyOnceItExists)
{
    addParty(1, 0, QStringLiteral("ACME"));
    addPatent(QStringLiteral("PI 0012345-5"), 1);
    open();
    select(1);
    w->SSTab1->setTab(3);
    // Column 2 is the process key. With no frmPatentes registered, the double click opens nothing
    // and the window stays shown.
    ASSERT_TRUE(w->GridPatentes->setCurrentCell(0, 2));
    emit w->GridPatentes->dblClick();
    EXPECT_TRUE(w->isVisible()); // no patent register in this test: nothing opens

    FakeRegister* reg = nullptr;
    // The factory records the form it creates in reg, which lets the test read what the client
    // window wrote into it.
    ui::FormRegistry::instance().registerForm(QStringLiteral("frmPatentes"), [&reg] { return reg = new FakeRegister; });
    ASSERT_TRUE(w->GridPatentes->setCurrentCell(0, 1));
    emit w->GridPatentes->dblClick();
    EXPECT_EQ(reg, nullptr); // only the key column opens a process
    ASSERT_TRUE(w->GridPatentes->setCurrentCell(0, 2));
    emit w->GridPatentes->dblClick();
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->Patente->text(), QStringLiteral("PI 0012345-5"));
    // The opened register receives the patent number and OrigemForm "1", and the client window
    // hides while it is open.
    EXPECT_EQ(reg->OrigemForm->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->OrigemForm->text(), QStringLiteral("1"));

    // Coming back keeps the window as it was left: no deferred start.
    reg->hide();
    // Showing the window again resets OrigemForm to "0" without rerunning the deferred start, so
    // the loaded client is kept.
    w->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->OrigemForm->text(), QStringLiteral("0"));
    EXPECT_FALSE(w->deferredStartPending());
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("ACME"));
    EXPECT_EQ(w->IsTit->currentText(), QStringLiteral("NÃO"));
}

} // namespace

namespace {

TEST_F(ClientesWindowTest, RepeatSeatCopiesTheAddressWithoutWriting)
{
    addParty(1, 0, QStringLiteral("ACME"));
    open();
    select(1);
    w->Endereço[0]->setText(QStringLiteral("Rua A, 1"));
    w->Bairro[0]->setText(QStringLiteral("Centro"));
    w->Cidade[0]->setText(QStringLiteral("Lisboa"));
    w->CEP[0]->setText(QStringLiteral("1000-001"));
    w->UF[0]->setText(QStringLiteral("LX"));
    w->Pais[0]->setBoundText(QStringLiteral("PT"));
    // Repeat copies the seat boxes (index 0) into the correspondence boxes (index 1), shows the
    // country by name, and writes nothing to the row.
    click(w->Repetir);
    EXPECT_EQ(w->Endereço[1]->text(), QStringLiteral("Rua A, 1"));
    EXPECT_EQ(w->Bairro[1]->text(), QStringLiteral("Centro"));
    EXPECT_EQ(w->Cidade[1]->text(), QStringLiteral("Lisboa"));
    EXPECT_EQ(w->CEP[1]->text(), QStringLiteral("1000-001"));
    EXPECT_EQ(w->UF[1]->text(), QStringLiteral("LX"));
    EXPECT_EQ(w->Pais[1]->text(), QStringLiteral("PORTUGAL"));
    EXPECT_TRUE(db::isNull(partyField("Código_Cliente", 1, "Ender_Corresp")));
}

} // namespace

namespace {

// Two workstations load the same client and each changes a different box;
// the second save must not silently undo the first, nor throw away what its
// user typed: the client is shown as it now stands with that box on top, and
// nothing is written until the user saves again.
TEST_F(ClientesWindowTest, ASaveOverAnotherStationsChangeIsRefusedAndKeepsTheUsersOwnBox)
{
    addParty(1, 0, QStringLiteral("ACME"));
    open();
    select(1);
    // The user's own change goes to a box the other station leaves alone.
    w->email[0]->setText(QStringLiteral("contato@acme.com.br"));
    otherStation(QStringLiteral("UPDATE Clientes SET Telefone1 = '11 2222', Nome_Cliente = 'ACME S.A.'"));
    // Snapshot of the rows as the other station left them, to prove the refused save wrote
    // nothing.
    const QString theirs = partyRows();

    click(w->AlterarDados);
    // Two messages: the shared row-changed notice first, then an explanation that names the user's
    // changed boxes by their labels.
    ASSERT_EQ(services.messages().size(), 2u);
    EXPECT_EQ(services.messages().front().text, db::rowChangedMessage());
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Salvar Alterações"));
    EXPECT_TRUE(services.lastMessage().text.contains(QStringLiteral("com as suas alterações em E-mail 1, ")))
        << services.lastMessage().text.toStdString();
    // No box was changed by both stations, so the clipboard is not mentioned.
    EXPECT_FALSE(services.lastMessage().text.contains(QStringLiteral("área de transferência")));
    EXPECT_EQ(partyRows(), theirs);
    // The client as the other station left it, the user's box on top.
    EXPECT_EQ(w->Código->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Selec_Cliente->text(), QStringLiteral("ACME S.A."));
    EXPECT_EQ(w->Nome_Cliente->text(), QStringLiteral("ACME S.A."));
    EXPECT_EQ(w->telefone[0]->text(), QStringLiteral("11 2222"));
    EXPECT_EQ(w->email[0]->text(), QStringLiteral("contato@acme.com.br"));

    // Saved again as it stands, the change joins theirs.
    services.clearMessages();
    // The second save starts from the reloaded row, so the user's e-mail joins the other station's
    // changes.
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Alterações executadas!")});
    EXPECT_EQ(partyField("Código_Cliente", 1, "Nome_Cliente").toString(), QStringLiteral("ACME S.A."));
    EXPECT_EQ(partyField("Código_Cliente", 1, "Telefone1").toString(), QStringLiteral("11 2222"));
    EXPECT_EQ(partyField("Código_Cliente", 1, "email1").toString(), QStringLiteral("contato@acme.com.br"));
}

// Both stations changed the notes: the box shows what is stored, the user's
// text waits in the clipboard and the message names the box; the user's
// other box is still kept.
TEST_F(ClientesWindowTest, ABoxBothStationsChangedShowsTheirsAndHandsTheUsersTextToTheClipboard)
{
    addParty(1, 0, QStringLiteral("ACME"));
    open();
    select(1);
    // Cleared first, so the clipboard check below sees only what the window placed there.
    QGuiApplication::clipboard()->clear();
    const QString mine = QStringLiteral("Cliente desde 1998.\nLigar antes das 10h.");
    w->Observações->setPlainText(mine);
    w->email[0]->setText(QStringLiteral("contato@acme.com.br"));
    // The other station changes the same box as the user, which takes the path that puts the
    // user's text in the clipboard.
    otherStation(QStringLiteral("UPDATE Clientes SET Observações = 'Mudou de endereço.'"));
    const QString theirs = partyRows();

    click(w->AlterarDados);
    ASSERT_EQ(services.messages().size(), 2u);
    const QString told = services.lastMessage().text;
    EXPECT_TRUE(told.contains(QStringLiteral("O outro usuário também alterou Observações: o campo mostra o que ele "
                                             "gravou, e o que você digitou foi copiado para a área de transferência.")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("E-mail 1"))) << told.toStdString();
    EXPECT_EQ(partyRows(), theirs);
    EXPECT_EQ(w->Observações->toPlainText(), QStringLiteral("Mudou de endereço."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), mine);
    EXPECT_EQ(w->email[0]->text(), QStringLiteral("contato@acme.com.br"));

    // The user takes the text back from the clipboard and saves knowingly.
    w->Observações->setFocus();
    w->Observações->selectAll();
    w->Observações->paste();
    services.clearMessages();
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Alterações executadas!")});
    EXPECT_EQ(partyField("Código_Cliente", 1, "Observações").toString(), mine);
    EXPECT_EQ(partyField("Código_Cliente", 1, "email1").toString(), QStringLiteral("contato@acme.com.br"));
}

// The other station deletes the client while this one is asked whether to
// delete it: the answer deletes nothing, and the window empties.
TEST_F(ClientesWindowTest, ADeleteOfARowAnotherStationChangedWhileAskingWritesNothing)
{
    addParty(1, 3, QStringLiteral("ACME"), "S");
    addParty(2, 0, QStringLiteral("BETA"));
    open();
    select(1);
    // The hook runs for each recorded message, but changes row 1 only on the Yes/No confirmation,
    // that is, between the question and its answer.
    services.onMessage([this](const ui::Message& m) {
        if (m.buttons == ui::Buttons::YesNo)
            otherStation(QStringLiteral("UPDATE Clientes SET Código_Titular = 0, IsTit = 'N'"
                                        " WHERE Código_Cliente = 1"));
    });
    click(w->Excluir);
    // An empty function removes the hook, so later messages do not change the row again.
    services.onMessage({});
    EXPECT_EQ(services.messageTexts(),
              QStringList({QStringLiteral("Exclui Cliente \n\rACME"), db::rowChangedMessage()}));
    EXPECT_EQ(services.lastMessage().title, QStringLiteral("Exclusão Clientes"));
    EXPECT_EQ(partyCount(), 2);
    EXPECT_EQ(partyField("Código_Cliente", 1, "Nome_Cliente").toString(), QStringLiteral("ACME"));
    EXPECT_EQ(w->IsTit->currentText(), QStringLiteral("NÃO")); // shown as it now is

    // Removed by the other station: nothing is asked, and the window empties.
    otherStation(QStringLiteral("DELETE FROM Clientes WHERE Código_Cliente = 1"));
    services.clearMessages();
    click(w->Excluir);
    EXPECT_EQ(services.messageTexts(), QStringList{db::rowChangedMessage()});
    EXPECT_EQ(w->Código->text(), QStringLiteral("0"));
    EXPECT_TRUE(w->Selec_Cliente->text().isEmpty());
    EXPECT_TRUE(w->Nome_Cliente->text().isEmpty());
    EXPECT_EQ(w->Clientes.recordCount(), 1);
    EXPECT_EQ(partyField("Código_Cliente", 2, "Nome_Cliente").toString(), QStringLiteral("BETA"));
}

} // namespace

namespace {

// Counts focus held by a child as well, because an editable combo can pass the focus to its line
// edit. With no focused widget it returns false.
bool holdsFocus(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

// A country is typed by its name: the list completes it as the user types,
// and a name the list does not hold is refused, never stored as no country.
TEST_F(ClientesWindowTest, ATypedCountryIsCompletedFromTheListOrRefused)
{
    addParty(1, 0, QStringLiteral("ACME"));
    open();
    select(1);
    // Tab 1 holds the address boxes, so the country combo can take the focus.
    w->SSTab1->setTab(1);
    ui::DataCombo* pais = w->Pais[0];
    struct Case {
        const char* keys; // typed over the whole text; \b is Backspace
        const char* shown;
        const char* bound;
        const char* selected; // the completed rest, before leaving the box
    };
    // Typing over the whole text completes to the first name in the list's order that begins with
    // those keys. The completed rest stays selected, so further keys replace it.
    const Case accepted[] = {
        {"arg", "ARGÉLIA", "DZ", "ÉLIA"}, // the first of the list's order that begins so
        {"arge", "ARGENTINA", "AR", "NTINA"},
        {"ARGENTINA", "ARGENTINA", "AR", ""},
        {"\xc3\xa1" "f", "ÁFRICA DO SUL", "ZA", "RICA DO SUL"},
        {"\b", "", "", ""}, // emptied by the user, the box holds no country
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.keys);
        services.clearMessages();
        pais->takeFocus();
        pais->lineEdit()->selectAll();
        typeKeys(pais, QString::fromUtf8(c.keys));
        EXPECT_EQ(pais->lineEdit()->selectedText(), QString::fromUtf8(c.selected));
        // Tab is sent to whatever widget holds the focus, which may be the combo's line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(services.messages().empty());
        EXPECT_FALSE(holdsFocus(pais));
        EXPECT_EQ(pais->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(pais->boundText(), QString::fromUtf8(c.bound));
    }

    // Backspace takes the completed rest away; "A" is not "Á".
    for (const char* keys : {"arge\b", "xyz", "africa"}) {
        SCOPED_TRACE(keys);
        services.clearMessages();
        pais->takeFocus();
        pais->lineEdit()->selectAll();
        typeKeys(pais, QString::fromUtf8(keys));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("País não cadastrado !")});
        // A refused country keeps the focus in the box, and a save is refused with the same
        // message while pais_sede stays NULL.
        EXPECT_TRUE(holdsFocus(pais));
        // Saving is refused too: the box keeps the focus and nothing is written.
        services.clearMessages();
        click(w->AlterarDados);
        EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("País não cadastrado !")});
        EXPECT_TRUE(db::isNull(partyField("Código_Cliente", 1, "pais_sede")));
    }

    // A tab change moves the focus without validating: the save still refuses.
    pais->takeFocus();
    pais->lineEdit()->selectAll();
    typeKeys(pais, QStringLiteral("xyz"));
    // Changing tabs skips validation. The save still refuses, then brings back tab 1 and the focus
    // to the box.
    w->SSTab1->setTab(0);
    services.clearMessages();
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("País não cadastrado !")});
    EXPECT_EQ(w->SSTab1->tab(), 1);
    EXPECT_TRUE(holdsFocus(pais));
    EXPECT_TRUE(db::isNull(partyField("Código_Cliente", 1, "pais_sede")));

    pais->lineEdit()->selectAll();
    // "argen" is completed but never left by Tab; the save still accepts the completion and stores
    // AR.
    typeKeys(pais, QStringLiteral("argen"));
    services.clearMessages();
    click(w->AlterarDados);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Alterações executadas!")});
    EXPECT_EQ(partyField("Código_Cliente", 1, "pais_sede").toString(), QStringLiteral("AR"));
}

} // namespace

namespace {

// Each contact reads on one line (name, e-mail, telephone, fax), and a long
// e-mail address shows whole in its box.
TEST_F(ClientesWindowTest, ContactsReadOneToALineWithRoomForALongEMail)
{
    open();
    w->SSTab1->setTab(2);
    // Events are processed so that the new tab's layout is applied before geometry is read.
    QApplication::processEvents();
    // Maps each box into window coordinates, so boxes with different parents can be compared.
    const auto onWindow = [this](const QWidget* box) { return QRect(box->mapTo(w, QPoint()), box->size()); };
    const QString address = QStringLiteral("departamento.juridico@industria-exemplo.com.br");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QWidget* line[] = {w->contato[i], w->email[i], w->telefone[i], w->fax[i]};
        // E-mail, telephone and fax each share the contact name's vertical centre and begin to the
        // right of the box before them.
        for (int k = 1; k < 4; ++k) {
            EXPECT_EQ(onWindow(line[k]).center().y(), onWindow(line[0]).center().y());
            EXPECT_GT(onWindow(line[k]).left(), onWindow(line[k - 1]).right());
        }
        w->email[i]->setText(address);
        // The box must fit the whole address plus a 12-pixel margin.
        EXPECT_GE(w->email[i]->width(), w->email[i]->fontMetrics().horizontalAdvance(address) + 12);
        if (i > 0) {
            // Each contact line sits wholly below the one before it.
            EXPECT_GT(onWindow(w->contato[i]).top(), onWindow(w->contato[i - 1]).bottom());
        }
    }
}

} // namespace
