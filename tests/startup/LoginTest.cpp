/*
 * Tests attemptLogin on the started office: which password wins, the rights it sets in g->rights,
 * and the six fields f1 to f6 it writes to the first record of arqusu in the user file. A master
 * login sets f2 to 1 and f3 to 0; a user login sets f2 to 0 and f3 to the user's position. f4 to
 * f6 hold the read, edit and reports rights as 1 or 0.
 */
#include "OfficeFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "startup/Login.h"
#include "startup/Startup.h"

using namespace orv;
using orv::test::StartedOfficeTest;

namespace {

class LoginTest : public StartedOfficeTest {
protected:
    // Adds a row to the back end's user table, with "S" or "N" for each of the three rights.
    void addUser(const char* name, const QString& password, const char* read, const char* edit,
                 const char* reports)
    {
        test::addUser(*g->BackEndDatabase, name, password, read, edit, reports);
    }

    // Reads the fields in order, so rec[i] is field f(i+1).
    QVariantList loginRecord()
    {
        db::Recordset r(*g->UserFileDatabase, QStringLiteral("arqusu"));
        r.moveFirst();
        QVariantList values;
        for (const char* f : {"f1", "f2", "f3", "f4", "f5", "f6"})
            values << r.field(QString::fromUtf8(f));
        return values;
    }
};

} // namespace

TEST_F(LoginTest, MasterWritesFullRightsWhateverUsersHold)
{
    // The user row shares the master password but has no rights, which shows the master check
    // comes first and grants everything.
    addUser("Ana", test::MasterPassword, "N", "N", "N");
    EXPECT_EQ(attemptLogin(*g, test::MasterPassword), LoginOutcome::Master);
    const QVariantList rec = loginRecord();
    EXPECT_EQ(rec[0].toString(), QStringLiteral("A & B & C"));
    EXPECT_EQ(rec[1].toInt(), 1);
    EXPECT_EQ(rec[2].toInt(), 0);
    EXPECT_EQ(rec[3].toInt(), 1);
    EXPECT_EQ(rec[4].toInt(), 1);
    EXPECT_EQ(rec[5].toInt(), 1);
    EXPECT_TRUE(g->rights.master && g->rights.edit);
    // The office name stored in f1 and the one kept in g->OfficeName differ in their ampersands;
    // both forms are pinned.
    EXPECT_EQ(g->OfficeName, QStringLiteral("A && B & C"));
}

TEST_F(LoginTest, FirstMatchingUserInTableOrderWithExactRights)
{
    addUser("Ana", QStringLiteral("outra99"), "S", "S", "S");
    addUser("Bia", QStringLiteral("igual77"), "S", "s", "N"); // lower-case s is no right
    // The third row also matches, but only the first matching row in table order, position 2, is
    // used.
    addUser("Caio", QStringLiteral("igual77"), "S", "S", "S");
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("igual77")), LoginOutcome::User);
    const QVariantList rec = loginRecord();
    EXPECT_EQ(rec[1].toInt(), 0);
    EXPECT_EQ(rec[2].toInt(), 2);
    EXPECT_EQ(rec[3].toInt(), 1);
    // The lower-case "s" for edit counts as no right, so f5 is 0, and the reports "N" makes f6 0.
    EXPECT_EQ(rec[4].toInt(), 0);
    EXPECT_EQ(rec[5].toInt(), 0);
    EXPECT_EQ(g->rights.userPosition, 2);
    EXPECT_FALSE(g->rights.edit);

    // Without the edit right, CheckEditRight returns false and shows one critical message titled
    // with the action passed to it.
    EXPECT_FALSE(g->CheckEditRight(QStringLiteral("Salvar Alterações")));
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text, QStringLiteral("Acesso não autorizado !"));
    EXPECT_EQ(services.messages()[0].title, QStringLiteral("Salvar Alterações"));
    EXPECT_EQ(services.messages()[0].icon, ui::Icon::Critical);
}

TEST_F(LoginTest, ShortOrUnknownPasswordsFail)
{
    addUser("Curta", QStringLiteral("abcde"), "S", "S", "S");
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("abcde")), LoginOutcome::Failed); // length first
    EXPECT_EQ(attemptLogin(*g, QString()), LoginOutcome::Failed);
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("ninguem1")), LoginOutcome::Failed);
    // Passwords are compared with case: the upper-case master password fails.
    EXPECT_EQ(attemptLogin(*g, test::MasterPassword.toUpper()), LoginOutcome::Failed);
    // A failed attempt still reads the office name.
    EXPECT_EQ(g->OfficeName, QStringLiteral("A && B & C"));
    // Failed attempts leave the edit right off.
    EXPECT_FALSE(g->rights.edit);
}
