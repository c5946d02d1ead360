#include "OfficeFixture.h"
#include "platform/ui/RealMessageBoxes.h"
#include "support/Typing.h"

#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "startup/Login.h"
#include "startup/Startup.h"
#include "startup/frmUsuarios.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <optional>
#include <vector>

using namespace orv;
using orv::test::StartedOfficeTest;

namespace {

class UsersGridTest : public StartedOfficeTest {
protected:
    frmUsuarios* window = nullptr;

    void SetUp() override
    {
        StartedOfficeTest::SetUp();
        test::addUser(*g->BackEndDatabase, "Ana", QStringLiteral("usuaria1"), "S", "S", "S");
        test::addUser(*g->BackEndDatabase, "Bia", QStringLiteral("usuaria2"), "N", "N", "N");
        ASSERT_EQ(attemptLogin(*g, test::MasterPassword), LoginOutcome::Master);
        window = new frmUsuarios(*g);
        window->load();
        window->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->GridUsuarios->setFocus();
    }
    void TearDown() override
    {
        delete window;
        StartedOfficeTest::TearDown();
    }

    void type(const QString& text) { test::typeText(text); }
    void key(Qt::Key k) { test::pressKey(k); }
    void editCell(int row, int col, const QString& text)
    {
        ASSERT_TRUE(window->GridUsuarios->setCurrentCell(row, col));
        type(text);
        key(Qt::Key_Return);
    }
    QVariant stored(int row, const char* field)
    {
        db::Recordset users(*g->BackEndDatabase, QStringLiteral("Usuários"));
        users.setPosition(row);
        return users.field(QString::fromUtf8(field));
    }
};

} // namespace

TEST_F(UsersGridTest, RightsAreOneLetterSOrNStoredInUpperCase)
{
    struct Case {
        const char* typed;
        const char* storedAfter;
        bool refused;
    };
    const Case cases[] = {{"n", "N", false}, {"s", "S", false}, {"SN", "S", true}, {"x", "S", true}};
    for (const Case& c : cases) {
        services.clearMessages();
        editCell(0, 3, QString::fromUtf8(c.typed));
        if (c.refused) {
            EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Digite apenas S ou N !")}) << c.typed;
            EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
            // Kept in its cell for correcting; Esc gives it up.
            EXPECT_TRUE(window->GridUsuarios->isEditingCell()) << c.typed;
            key(Qt::Key_Escape);
        }
        key(Qt::Key_Down); // leaving the row writes it
        EXPECT_EQ(stored(0, "Alteração_Exclusão").toString(), QString::fromUtf8(c.storedAfter)) << c.typed;
        if (!c.refused) {
            EXPECT_TRUE(services.messages().empty()) << c.typed;
        }
        window->GridUsuarios->setCurrentCell(0, 0);
    }
}

TEST_F(UsersGridTest, PasswordIsStoredAsHashNeverShownAndNotShared)
{
    // The grid shows no password.
    window->GridUsuarios->setCurrentCell(0, 1);
    EXPECT_EQ(window->GridUsuarios->columnText(1), QStringLiteral("******"));

    // Another user's password, or the master's, is refused: that user would
    // log in as the other. The row keeps its own.
    for (const QString& taken : {QStringLiteral("usuaria1"), test::MasterPassword}) {
        services.clearMessages();
        editCell(1, 1, taken);
        EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Esta senha já pertence a outro usuário ! ")})
            << qPrintable(taken);
        key(Qt::Key_Up);
        EXPECT_TRUE(verifyPassword(stored(1, "Senha").toString(), QStringLiteral("usuaria2"))) << qPrintable(taken);
    }
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("usuaria2")), LoginOutcome::User);

    // A new one is stored as its hash, and logs in as that user.
    services.clearMessages();
    editCell(1, 1, QStringLiteral("nova-senha"));
    key(Qt::Key_Up);
    EXPECT_TRUE(services.messages().empty());
    const QString hash = stored(1, "Senha").toString();
    EXPECT_NE(hash, QStringLiteral("nova-senha"));
    EXPECT_TRUE(verifyPassword(hash, QStringLiteral("nova-senha")));
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("nova-senha")), LoginOutcome::User);
    EXPECT_EQ(g->rights.userPosition, 2);

    // Its own password again is no clash with itself.
    editCell(1, 1, QStringLiteral("nova-senha"));
    key(Qt::Key_Up);
    EXPECT_TRUE(services.messages().empty());

    // A password as long as any password box takes is kept whole.
    const QString long64 = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_");
    editCell(1, 1, long64);
    key(Qt::Key_Up);
    EXPECT_TRUE(verifyPassword(stored(1, "Senha").toString(), long64));
    EXPECT_EQ(attemptLogin(*g, long64), LoginOutcome::User);
}

TEST_F(UsersGridTest, NewRowCannotTakeTheMastersPassword)
{
    const int newRow = window->GridUsuarios->dataSource()->recordCount();
    editCell(newRow, 0, QStringLiteral("Caio"));
    editCell(newRow, 1, test::MasterPassword);
    EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral("Esta senha já pertence a outro usuário ! ")});
    editCell(newRow, 1, QStringLiteral("senha-caio"));
    key(Qt::Key_Up);
    EXPECT_EQ(attemptLogin(*g, test::MasterPassword), LoginOutcome::Master);
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("senha-caio")), LoginOutcome::User);
    EXPECT_EQ(g->rights.userPosition, 3);
}

TEST_F(UsersGridTest, NewUserRowWithRights)
{
    const int newRow = window->GridUsuarios->dataSource()->recordCount();
    editCell(newRow, 0, QStringLiteral("Caio"));
    editCell(newRow, 1, QStringLiteral("senha-caio"));
    editCell(newRow, 2, QStringLiteral("s"));
    editCell(newRow, 3, QStringLiteral("n"));
    editCell(newRow, 4, QStringLiteral("s"));
    key(Qt::Key_Up);
    EXPECT_EQ(stored(2, "Nome_Usuário").toString(), QStringLiteral("Caio"));
    EXPECT_EQ(stored(2, "Leitura_Revistas").toString(), QStringLiteral("S"));
    EXPECT_EQ(stored(2, "Alteração_Exclusão").toString(), QStringLiteral("N"));
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("senha-caio")), LoginOutcome::User);
    EXPECT_EQ(g->rights.userPosition, 3);
    EXPECT_TRUE(g->rights.readGazettes && g->rights.reports && !g->rights.edit);
}

// A password shorter than the login takes is refused where it is typed, with
// the rule in the message: its user could never log in. The row keeps its own.
TEST_F(UsersGridTest, APasswordTooShortToLogInIsRefusedWhereTyped)
{
    for (const char* typed : {"abc", "abcde"}) {
        services.clearMessages();
        editCell(1, 1, QString::fromUtf8(typed));
        EXPECT_EQ(services.messageTexts(), QStringList{QStringLiteral(" Senha tem que ter um mínimo de 6 caracteres ! ")})
            << typed;
        EXPECT_EQ(services.lastMessage().icon, ui::Icon::Critical);
        key(Qt::Key_Up);
        EXPECT_TRUE(verifyPassword(stored(1, "Senha").toString(), QStringLiteral("usuaria2"))) << typed;
    }
    services.clearMessages();
    editCell(1, 1, QStringLiteral("abcdef"));
    key(Qt::Key_Up);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("abcdef")), LoginOutcome::User);
}

// ---- a password cell emptied ---------------------------------------------------

namespace {

// The password cell's editor opens empty whatever the cell holds, so a user
// opening it and leaving it empty changed nothing: each way of doing so.
struct LeftEmpty {
    const char* name;
    std::vector<Qt::Key> keys;
};

const LeftEmpty leftEmptyWays[] = {
    {"F2 then Tab", {Qt::Key_F2, Qt::Key_Tab}},
    {"F2 then Enter", {Qt::Key_F2, Qt::Key_Return}},
    {"a letter, Backspace, Tab", {Qt::Key_X, Qt::Key_Backspace, Qt::Key_Tab}},
    {"a letter, Backspace, Enter", {Qt::Key_X, Qt::Key_Backspace, Qt::Key_Return}},
    {"a letter, Backspace, Shift+Tab", {Qt::Key_X, Qt::Key_Backspace, Qt::Key_Backtab}},
    {"Backspace then Tab", {Qt::Key_Backspace, Qt::Key_Tab}},
};

const QString RemoveAnasPassword = QStringLiteral("Apagar a senha de Ana? Ele não poderá mais entrar.");

} // namespace

TEST_F(UsersGridTest, APasswordCellLeftEmptyKeepsThePassword)
{
    const QString hash = stored(0, "Senha").toString();
    for (const LeftEmpty& way : leftEmptyWays) {
        services.clearMessages();
        ASSERT_TRUE(window->GridUsuarios->setCurrentCell(0, 1)) << way.name;
        for (Qt::Key k : way.keys)
            key(k);
        // Tab goes on into the next cell, Enter to it: the password cell
        // is left either way.
        EXPECT_NE(window->GridUsuarios->col(), 1) << way.name;
        EXPECT_FALSE(window->GridUsuarios->rowChanged()) << way.name;
        EXPECT_EQ(window->GridUsuarios->columnText(1), QStringLiteral("******")) << way.name;
        key(Qt::Key_Down);
        EXPECT_TRUE(services.messages().empty()) << way.name;
        EXPECT_EQ(stored(0, "Senha").toString(), hash) << way.name;
    }
    EXPECT_TRUE(verifyPassword(stored(0, "Senha").toString(), QStringLiteral("usuaria1")));
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("usuaria1")), LoginOutcome::User);
    EXPECT_EQ(g->rights.userPosition, 1);
}

// Removing a password takes Delete on its cell, and the user's Sim: the
// default is Não, and Não keeps it.
TEST_F(UsersGridTest, DeleteOnAPasswordCellAsksBeforeTheUserIsLockedOut)
{
    struct Case {
        const char* name;
        std::optional<ui::Answer> answer; // none: the box's default
        bool removed;
    };
    const Case cases[] = {
        {"Não", ui::Answer::No, false}, {"the default", std::nullopt, false}, {"Sim", ui::Answer::Yes, true}};
    for (const Case& c : cases) {
        services.clearMessages();
        ASSERT_TRUE(window->GridUsuarios->setCurrentCell(0, 1)) << c.name;
        if (c.answer)
            services.answerNext(*c.answer);
        key(Qt::Key_Delete);
        ASSERT_EQ(services.messageTexts(), QStringList{RemoveAnasPassword}) << c.name;
        const ui::Message asked = services.lastMessage();
        EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(asked.defaultAnswer, std::optional<ui::Answer>(ui::Answer::No));
        EXPECT_EQ(asked.icon, ui::Icon::Question);
        EXPECT_FALSE(window->GridUsuarios->isEditingCell()) << c.name;
        EXPECT_EQ(window->GridUsuarios->columnText(1), c.removed ? QString() : QStringLiteral("******")) << c.name;
        EXPECT_EQ(window->GridUsuarios->rowChanged(), c.removed) << c.name;
        key(Qt::Key_Down); // leaving the row writes it
        EXPECT_EQ(services.messages().size(), 1u) << c.name;
        EXPECT_EQ(stored(0, "Senha").isNull(), c.removed) << c.name;
        EXPECT_EQ(attemptLogin(*g, QStringLiteral("usuaria1")),
                  c.removed ? LoginOutcome::Failed : LoginOutcome::User)
            << c.name;
    }
    // Nothing left to remove: Delete asks nothing, nor does an emptied
    // cell opened and left empty bring anything back.
    services.clearMessages();
    ASSERT_TRUE(window->GridUsuarios->setCurrentCell(0, 1));
    key(Qt::Key_Delete);
    key(Qt::Key_F2);
    key(Qt::Key_Tab);
    key(Qt::Key_Down);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_TRUE(stored(0, "Senha").isNull());
    // The other user is untouched.
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("usuaria2")), LoginOutcome::User);
}

// A user without a password, and a new row typed without one, store no
// password and ask nothing, whichever way the cell is left empty (Delete
// included); a password typed into a row not stored yet goes unasked.
TEST_F(UsersGridTest, NoPasswordToLoseAsksNothing)
{
    g->BackEndDatabase->execute(QStringLiteral("INSERT INTO Usuários (Nome_Usuário, Leitura_Revistas, "
                                               "Alteração_Exclusão, Relatórios) VALUES ('Davi', 'N', 'N', 'N')"));
    window->Usuarios.refresh();
    window->GridUsuarios->setFocus();
    for (const LeftEmpty& way : leftEmptyWays) {
        ASSERT_TRUE(window->GridUsuarios->setCurrentCell(2, 1)) << way.name;
        key(Qt::Key_Delete);
        for (Qt::Key k : way.keys)
            key(k);
        EXPECT_FALSE(window->GridUsuarios->rowChanged()) << way.name;
    }
    key(Qt::Key_Down);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_TRUE(stored(2, "Senha").isNull());

    const int newRow = window->GridUsuarios->dataSource()->recordCount();
    editCell(newRow, 0, QStringLiteral("Caio"));
    type(QStringLiteral("senha-caio"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(window->GridUsuarios->setCurrentCell(newRow, 1));
    key(Qt::Key_Delete);
    EXPECT_EQ(window->GridUsuarios->columnText(1), QString());
    key(Qt::Key_X);
    key(Qt::Key_Backspace);
    key(Qt::Key_Tab);
    editCell(newRow, 2, QStringLiteral("s"));
    key(Qt::Key_Up);
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(stored(3, "Nome_Usuário").toString(), QStringLiteral("Caio"));
    EXPECT_TRUE(stored(3, "Senha").isNull());
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("senha-caio")), LoginOutcome::Failed);
}

// The question comes in the middle of the grid's work: a real box, answered
// as the user answers it. Enter takes its default (Não); after it the keys
// are the grid's again, and the row goes on as the user leaves it.
TEST_F(UsersGridTest, TheRemovalQuestionAsARealBox)
{
    const QString hash = stored(0, "Senha").toString();
    {
        test::RealMessageBoxes boxes;
        boxes.answerNextBy([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        ASSERT_TRUE(window->GridUsuarios->setCurrentCell(0, 1));
        key(Qt::Key_Delete);
        EXPECT_EQ(boxes.texts(), QStringList{RemoveAnasPassword});
        EXPECT_EQ(QApplication::focusWidget(), window->GridUsuarios);
        EXPECT_FALSE(window->GridUsuarios->rowChanged());
        key(Qt::Key_Down);
        EXPECT_EQ(stored(0, "Senha").toString(), hash);

        boxes.answerNext(QMessageBox::Yes);
        key(Qt::Key_Up);
        ASSERT_EQ(window->GridUsuarios->row(), 0);
        key(Qt::Key_Delete);
        EXPECT_EQ(boxes.texts().size(), 2);
        EXPECT_EQ(QApplication::focusWidget(), window->GridUsuarios);
        key(Qt::Key_Down);
    }
    EXPECT_TRUE(stored(0, "Senha").isNull());
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("usuaria1")), LoginOutcome::Failed);
}

// Another workstation set a new password after this one read the row: the
// removal writes nothing over it, and says so.
TEST_F(UsersGridTest, ARemovalNeverOverwritesAnotherStationsPassword)
{
    g->BackEndDatabase->execute(QStringLiteral("UPDATE Usuários SET Senha = ? WHERE Nome_Usuário = 'Ana'"),
                                {hashPassword(QStringLiteral("outra-senha"), PasswordCost::Minimum)});
    ASSERT_TRUE(window->GridUsuarios->setCurrentCell(0, 1));
    services.answerNext(ui::Answer::Yes);
    key(Qt::Key_Delete);
    key(Qt::Key_Down);
    const QString changedElsewhere = QStringLiteral("O registro foi alterado ou excluído por outro usuário.");
    EXPECT_EQ(services.messageTexts(), (QStringList{RemoveAnasPassword, changedElsewhere}));
    EXPECT_TRUE(verifyPassword(stored(0, "Senha").toString(), QStringLiteral("outra-senha")));
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("outra-senha")), LoginOutcome::User);
}
