/*
 * A gtest fixture on top of OfficeTest. SetUp runs start-up in the office folder and logs in as
 * master, makes sure this program holds a session in the back-end's roster, and adds 30 clients.
 * The helpers back up and restore the back-end, read client names in rowid order, read whole
 * files, list the files below a folder, and build arguments for peer processes that join the
 * roster. TearDown releases in reverse order: the session, then the globals, then OfficeTest's own
 * teardown.
 */
#pragma once

// An office logged in as master, with this program in the back-end's roster
// as start-up puts it there, and a few clients.

#include "platform/db/PeerProcess.h"
#include "startup/OfficeFixture.h"

#include "maintenance/ArchiveWindow.h"
#include "maintenance/BackupRestore.h"

#include "platform/db/Database.h"
#include "platform/db/WorkstationRoster.h"
#include "startup/Login.h"
#include "startup/Startup.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

// Lets gtest print QString values in failure messages, quoted and converted to UTF-8.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace orv::test {

class MaintenanceTest : public OfficeTest {
protected:
    std::unique_ptr<Globals> g;
    std::unique_ptr<db::WorkstationSession> session; // when start-up did not join the roster
    // Dereferences what find returns without checking it, so this is only usable once SetUp has
    // put a session for the back-end in the roster.
    db::WorkstationSession& own() { return *db::WorkstationSession::find(g->BackEndPath); }

    void SetUp() override
    {
        OfficeTest::SetUp();
        g = std::make_unique<Globals>(folder);
        g->passwordCost = PasswordCost::Minimum;
        // The callback returns false every time start-up calls it. Both asserts stop SetUp early,
        // so a test never runs on an office that is not ready.
        ASSERT_EQ(runStartup(*g, [](Globals&) { return false; }), StartupResult::Ready);
        ASSERT_EQ(attemptLogin(*g, MasterPassword), LoginOutcome::Master);
        // This program's place in the roster, unless start-up took it.
        if (!db::WorkstationSession::find(g->BackEndPath)) {
            // The workstation, login and time are made up. The session is owned here, so this
            // program stays in the roster until TearDown resets it.
            auto start = db::WorkstationSession::start(g->BackEndPath, {QStringLiteral("ESCRITORIO1"),
                                                                        QStringLiteral("ana"),
                                                                        QDateTime::currentDateTime()});
            ASSERT_EQ(start.status, db::WorkstationSession::Status::Joined) << start.message.toStdString();
            session = std::move(start.session);
        }
        addClients(QStringLiteral("Cliente"), 30);
    }
    void TearDown() override
    {
        // The session goes before the globals that hold the back-end database.
        session.reset();
        g.reset();
        OfficeTest::TearDown();
    }

    db::Database& backEnd() { return *g->BackEndDatabase; }

    MaintenanceOutcome backUp(const QString& into) { return backUpBackEnd(backEnd(), folder, into); }
    MaintenanceOutcome restore(const QString& archive, const ConfirmOfficeChange& confirm = {})
    {
        return restoreBackEnd(backEnd(), archive, programConnections(*g), confirm);
    }

    void addClients(const QString& prefix, int count, int padding = 0)
    {
        // All inserts share one transaction. Codes continue from the current row count, so a
        // second call with count 5 after the 30 from SetUp inserts codes 31 to 35, named "<prefix>
        // 31" and so on. padding fills Observações with that many 'x' characters.
        db::Transaction t(backEnd());
        const int first = clientNames().size() + 1;
        for (int i = first; i < first + count; ++i)
            backEnd().execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Nome_Cliente, Observações) "
                                             "VALUES (?, ?, ?)"),
                              {i, QStringLiteral("%1 %2").arg(prefix).arg(i), QString(padding, u'x')});
        t.commit();
    }
    // In the table's natural order.
    QStringList clientNames(db::Database& database)
    {
        QStringList names;
        QSqlQuery q = database.query(QStringLiteral("SELECT Nome_Cliente FROM Clientes ORDER BY rowid"));
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    QStringList clientNames() { return clientNames(backEnd()); }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array, so a comparison fails instead of the
        // test stopping.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every file below `root`, hidden ones too, relative to it.
    static QStringList filesBelow(const QString& root)
    {
        QStringList files;
        // Hidden and System widen the listing beyond ordinary visible files.
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(root).relativeFilePath(it.next());
        // Sorting makes the result independent of iteration order, so two listings compare equal
        // with EXPECT_EQ.
        files.sort();
        return files;
    }

    QStringList joinPeer(const char* host, const char* login) const
    {
        // Arguments for a PeerProcess that joins the back-end's roster as the given host and
        // login.
        return PeerProcess::join(g->BackEndPath, QString::fromUtf8(host), QString::fromUtf8(login));
    }
};

} // namespace orv::test
