#include "OfficeFixture.h"

#include "platform/db/Recordset.h"
#include "startup/Login.h"
#include "startup/PasswordChange.h"
#include "startup/Startup.h"

using namespace orv;
using orv::test::StartedOfficeTest;

namespace {

// The master and two users; the login tells them apart by password alone.
class PasswordChangeTest : public StartedOfficeTest {
protected:

    void SetUp() override
    {
        StartedOfficeTest::SetUp();
        test::addUser(*g->BackEndDatabase, "Ana", QStringLiteral("usuaria1"), "S", "S", "S");
        test::addUser(*g->BackEndDatabase, "Bia", QStringLiteral("usuaria2"), "N", "N", "N");
    }

    PasswordChangeResult change(const QString& current, const QString& newPassword)
    {
        return changePassword(*g, current, newPassword, newPassword);
    }
};

} // namespace

TEST_F(PasswordChangeTest, NobodyTakesThePasswordOfTheMasterOrOfAnotherUser)
{
    struct Case {
        const char* who; // logs in with this password, then changes it
        const char* wanted;
        bool refused;
    };
    const Case cases[] = {
        {"usuaria2", "mestre123", true}, // would log in as master
        {"usuaria2", "usuaria1", true},  // would log in as Ana
        {"mestre123", "usuaria1", true}, // Ana would log in as master
        {"usuaria2", "usuaria2", false}, // one's own is no clash
        {"mestre123", "mestre123", false},
    };
    for (const Case& c : cases) {
        const QString who = QString::fromUtf8(c.who);
        ASSERT_NE(attemptLogin(*g, who), LoginOutcome::Failed) << c.who;
        const PasswordChangeResult result = change(who, QString::fromUtf8(c.wanted));
        if (c.refused) {
            EXPECT_FALSE(result.changed) << c.who << " -> " << c.wanted;
            EXPECT_EQ(result.message, QString::fromUtf8(SharedPasswordMessage));
            EXPECT_EQ(result.focus, PasswordField::New);
        } else {
            EXPECT_TRUE(result.changed) << c.who << " -> " << c.wanted;
        }
    }
    // Everyone still logs in as themselves.
    EXPECT_EQ(attemptLogin(*g, test::MasterPassword), LoginOutcome::Master);
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("usuaria1")), LoginOutcome::User);
    EXPECT_EQ(g->rights.userPosition, 1);
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("usuaria2")), LoginOutcome::User);
    EXPECT_EQ(g->rights.userPosition, 2);
}

TEST_F(PasswordChangeTest, TakenPasswordIsFoundByVerifyingEachSaltedHash)
{
    // Two hashes of one password differ: only verifying tells it is taken.
    EXPECT_NE(hashPassword(QStringLiteral("usuaria1"), PasswordCost::Minimum),
              hashPassword(QStringLiteral("usuaria1"), PasswordCost::Minimum));
    db::Recordset users(*g->BackEndDatabase, QStringLiteral("Usuários"));
    users.moveFirst();
    const PasswordOwner ana{false, users.bookmark()};
    const PasswordOwner newRow{false, QVariant()};
    const PasswordOwner master{true, QVariant()};

    EXPECT_FALSE(passwordTakenByAnother(*g, QStringLiteral("usuaria1"), ana));
    EXPECT_TRUE(passwordTakenByAnother(*g, QStringLiteral("usuaria1"), newRow));
    EXPECT_TRUE(passwordTakenByAnother(*g, QStringLiteral("usuaria1"), master));
    EXPECT_TRUE(passwordTakenByAnother(*g, test::MasterPassword, ana));
    EXPECT_TRUE(passwordTakenByAnother(*g, test::MasterPassword, newRow));
    EXPECT_FALSE(passwordTakenByAnother(*g, test::MasterPassword, master));
    EXPECT_FALSE(passwordTakenByAnother(*g, QStringLiteral("ninguem1"), newRow));
}
