/*
 * Uses StartedOfficeTest's running office g to test the lifetime of its connections.
 * closeConnections followed by reopenDatabases keeps the same Database objects, so pointers held
 * by windows stay valid while the file beneath them is replaced. EndProgram writes a grid row
 * still being edited, runs onProgramEnd once and closes the back end in place.
 */
#include "OfficeFixture.h"
#include "support/Typing.h"

#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "startup/Login.h"
#include "startup/frmUsuarios.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>

using namespace orv;
using orv::test::StartedOfficeTest;

namespace {

// Opens a connection of its own after the program has ended, so the check reads what reached the
// file, not what g's closed connection held.
QVariant firstUserName(const QString& backEndPath)
{
    auto database = db::Database::open(backEndPath, QStringLiteral("check-after-end"));
    return database->scalar(QStringLiteral("SELECT Nome_Usuário FROM Usuários ORDER BY rowid"));
}

} // namespace

TEST_F(StartedOfficeTest, ReopeningKeepsTheDatabaseObjectsAndSeesTheReplacedFile)
{
    // What a window holds.
    db::Database* held = g->BackEndDatabase.get();
    db::Database* heldUserFile = g->UserFileDatabase.get();
    const quint64 generation = held->generation();

    // Another back-end, as a restore brings it.
    const QString other = dir.filePath(QStringLiteral("restaurado"));
    NewOfficeOptions options;
    options.officeName = QStringLiteral("Escritório Restaurado");
    options.masterPassword = QStringLiteral("restaurada1");
    options.cost = PasswordCost::Minimum;
    // An empty string means prepareOffice refused nothing.
    ASSERT_EQ(prepareOffice(other, options), QString());
    test::addUser(*db::Database::open(other + QStringLiteral("/Orvantis_be2000.Mdb"), QStringLiteral("restored")),
                  "Rui", QStringLiteral("usuario-rui"), "S", "S", "S");

    // The file is replaced only while every connection is closed, as a restore would do.
    g->closeConnections();
    EXPECT_FALSE(held->isOpen());
    // std::rename puts the new back end over the old file in one step and returns 0 on success.
    ASSERT_EQ(std::rename(QFile::encodeName(other + QStringLiteral("/Orvantis_be2000.Mdb")).constData(),
                          QFile::encodeName(g->BackEndPath).constData()),
              0);
    g->reopenDatabases();

    EXPECT_EQ(g->BackEndDatabase.get(), held);
    EXPECT_EQ(g->UserFileDatabase.get(), heldUserFile);
    EXPECT_TRUE(held->isOpen());
    EXPECT_GT(held->generation(), generation);
    EXPECT_EQ(held->scalar(QStringLiteral("SELECT nome_escritorio FROM Controle")).toString(),
              QStringLiteral("Escritório Restaurado"));
    // The login works on the new file and writes its record.
    EXPECT_EQ(attemptLogin(*g, test::MasterPassword), LoginOutcome::Failed);
    EXPECT_EQ(attemptLogin(*g, QStringLiteral("usuario-rui")), LoginOutcome::User);
    EXPECT_EQ(g->OfficeName, QStringLiteral("Escritório Restaurado"));
    g->LoginRecordset->moveFirst();
    // Field f3 holds the user's position in the table: 1 for the only user of the restored file.
    EXPECT_EQ(g->LoginRecordset->field(QStringLiteral("f3")).toInt(), 1);
}

TEST_F(StartedOfficeTest, EndingWritesTheRowBeingEditedBeforeTheBackEndCloses)
{
    test::addUser(*g->BackEndDatabase, "Ana", QStringLiteral("usuaria1"), "S", "S", "S");
    ASSERT_EQ(attemptLogin(*g, test::MasterPassword), LoginOutcome::Master);
    // Counts calls to onProgramEnd, to show the hook runs exactly once across two EndProgram
    // calls.
    int ended = 0;
    g->onProgramEnd = [&] { ++ended; };
    auto* window = new frmUsuarios(*g);
    window->load();
    window->showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->GridUsuarios->setFocus();
    ASSERT_TRUE(window->GridUsuarios->setCurrentCell(0, 0));
    test::typeText(QStringLiteral("Ana Maria"));
    test::pressKey(Qt::Key_Return); // the cell is taken; the row is not written yet
    // The edit is still pending in the grid, so the new name can reach the file only if EndProgram
    // writes the row itself.
    ASSERT_TRUE(window->GridUsuarios->rowChanged());

    g->EndProgram();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(window->isVisible());
    // Ending with a row under edit shows no message and asks nothing.
    EXPECT_TRUE(services.messages().empty());
    EXPECT_EQ(firstUserName(g->BackEndPath).toString(), QStringLiteral("Ana Maria"));
    ASSERT_TRUE(g->BackEndDatabase); // closed in place: the windows' pointers stay valid
    EXPECT_FALSE(g->BackEndDatabase->isOpen());

    // A second call neither runs the hook again nor fails on the database that is already closed.
    g->EndProgram(); // once
    EXPECT_EQ(ended, 1);
    // The window was made with new, so the test deletes it once the program has ended.
    delete window;
}
