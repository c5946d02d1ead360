#include "OfficeFixture.h"
#include "support/Typing.h"

#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "startup/Login.h"
#include "startup/Startup.h"
#include "startup/frmUsuarios.h"

#include <QApplication>
#include <QTest>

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
