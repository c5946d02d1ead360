/*
 * Tests the roster of running programs kept beside a back-end file. Each WorkstationSession leaves
 * a .lock file in rosterFolder(backEnd), and connectedWorkstations lists the other live sessions
 * and drops those whose program is gone. MaintenanceGate lets maintenance in only when no other
 * program holds a session, and while it is held start-ups are refused. PeerProcess starts a
 * separate process that joins the same back-end and reports the outcome through said(), so locks
 * held by another process, or by one killed outright, can be checked.
 */
#include "platform/db/PeerProcess.h"
#include "platform/db/WorkstationRoster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv::db;
using orv::test::PeerProcess;

namespace {

class RosterTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString backEnd = dir.filePath(QStringLiteral("Orvantis_be2000.Mdb"));

    static Workstation station(const char* host, const char* login, int minute)
    {
        // Start times differ only in the minute, so the started field can be compared exactly.
        return {QString::fromUtf8(host), QString::fromUtf8(login), QDateTime(QDate(2024, 3, 4), QTime(9, minute))};
    }
    std::unique_ptr<WorkstationSession> join(const Workstation& w)
    {
        auto start = WorkstationSession::start(backEnd, w);
        // If joining fails, the status message is printed with the failure.
        EXPECT_EQ(start.status, WorkstationSession::Status::Joined) << start.message.toStdString();
        return std::move(start.session);
    }
    QStringList hostsSeenBy(const WorkstationSession* own)
    {
        QStringList hosts;
        for (const Workstation& w : connectedWorkstations(backEnd, own))
            hosts << w.host;
        return hosts;
    }
    QStringList rosterFiles() const
    {
        // Only *.lock files count as roster entries; other files in the folder are ignored.
        return QDir(rosterFolder(backEnd)).entryList({QStringLiteral("*.lock")}, QDir::Files);
    }
};

TEST_F(RosterTest, OthersSeeARunningProgramUntilItLeaves)
{
    auto own = join(station("ESCRITORIO1", "ana", 0));
    auto other = join(station("ESCRITORIO2", "maria", 5));

    // A session never lists itself: each side sees only the other, with host, login and start time
    // as given.
    const QList<Workstation> seen = connectedWorkstations(backEnd, own.get());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].host, QStringLiteral("ESCRITORIO2"));
    EXPECT_EQ(seen[0].login, QStringLiteral("maria"));
    EXPECT_EQ(seen[0].started, QDateTime(QDate(2024, 3, 4), QTime(9, 5)));
    EXPECT_EQ(hostsSeenBy(other.get()), QStringList{QStringLiteral("ESCRITORIO1")});
    // Listing tests each lock: a program's own is left as it is.
    EXPECT_EQ(rosterFiles().size(), 2);

    // Destroying a session removes its lock, leaving only ana's file.
    other.reset();
    EXPECT_TRUE(hostsSeenBy(own.get()).isEmpty());
    EXPECT_EQ(rosterFiles().size(), 1);
}

TEST_F(RosterTest, AProgramThatDiedIsDroppedWithItsFileAndOneThatEndedLeavesNone)
{
    auto own = join(station("ESCRITORIO1", "ana", 0));
    PeerProcess ended(PeerProcess::join(backEnd, QStringLiteral("ESTACAO-A"), QStringLiteral("bia")));
    PeerProcess died(PeerProcess::join(backEnd, QStringLiteral("ESTACAO-B"), QStringLiteral("caio")));
    ASSERT_EQ(ended.said(), QStringLiteral("joined"));
    ASSERT_EQ(died.said(), QStringLiteral("joined"));
    QStringList seen = hostsSeenBy(own.get());
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ESTACAO-A"), QStringLiteral("ESTACAO-B")}));

    ended.finish();
    EXPECT_EQ(rosterFiles().size(), 2); // its own and the killed one's
    died.kill();
    EXPECT_EQ(rosterFiles().size(), 2); // the killed program could not tidy up
    // Listing finds the killed program's lock no longer held, leaves it out and deletes its file,
    // so only the own lock remains.
    EXPECT_TRUE(hostsSeenBy(own.get()).isEmpty());
    EXPECT_EQ(rosterFiles(), QStringList{QFileInfo(own->ownFile()).fileName()});
}

TEST_F(RosterTest, TheGateKeepsMaintenanceAndStartUpApart)
{
    auto own = join(station("ESCRITORIO1", "ana", 0));
    {
        PeerProcess other(PeerProcess::join(backEnd, QStringLiteral("ESTACAO2"), QStringLiteral("maria")));
        ASSERT_EQ(other.said(), QStringLiteral("joined"));
        // Refusal because another program is running gives no gate and an empty error, unlike the
        // failure at the end of this file, which carries one.
        const MaintenanceGate::Entry refused = MaintenanceGate::tryEnter(backEnd, own.get());
        EXPECT_EQ(refused.gate, nullptr);
        EXPECT_TRUE(refused.error.isEmpty()) << refused.error.toStdString();
    }
    {
        // While this gate is held, start-up is refused both in another process and in this one,
        // with a message and no session.
        MaintenanceGate::Entry entered = MaintenanceGate::tryEnter(backEnd, own.get());
        ASSERT_NE(entered.gate, nullptr) << entered.error.toStdString();
        PeerProcess starting(PeerProcess::join(backEnd, QStringLiteral("ESTACAO2"), QStringLiteral("maria")));
        EXPECT_EQ(starting.said(), QStringLiteral("maintenance"));
        const auto inProcess = WorkstationSession::start(backEnd, station("ESTACAO3", "caio", 1));
        EXPECT_EQ(inProcess.status, WorkstationSession::Status::UnderMaintenance);
        EXPECT_FALSE(inProcess.message.isEmpty());
        EXPECT_EQ(inProcess.session, nullptr);
    }
    // Afterwards the program holds the gate shared again: others start, and
    // their maintenance waits for it.
    PeerProcess later(PeerProcess::join(backEnd, QStringLiteral("ESTACAO2"), QStringLiteral("maria")));
    EXPECT_EQ(later.said(), QStringLiteral("joined"));
    auto third = join(station("ESTACAO3", "caio", 1));
    // The gate was released when entered went out of scope, so the peer joined; with third's and
    // the peer's sessions alive, tryEnter is refused.
    EXPECT_EQ(MaintenanceGate::tryEnter(backEnd, third.get()).gate, nullptr);
}

TEST_F(RosterTest, WithoutASessionMaintenanceTakesTheGateItself)
{
    // With no session to account for, tryEnter takes the gate directly; releasing it with reset
    // lets a start-up through.
    auto entered = MaintenanceGate::tryEnter(backEnd, nullptr);
    ASSERT_NE(entered.gate, nullptr) << entered.error.toStdString();
    EXPECT_EQ(WorkstationSession::start(backEnd, station("ESTACAO2", "maria", 1)).status,
              WorkstationSession::Status::UnderMaintenance);
    entered.gate.reset();
    EXPECT_NE(join(station("ESTACAO2", "maria", 1)), nullptr);
}

TEST_F(RosterTest, TheProgramsOwnSessionIsFoundHoweverThePathIsSpelled)
{
    EXPECT_EQ(WorkstationSession::find(backEnd), nullptr);
    auto own = join(station("ESCRITORIO1", "ana", 0));
    auto second = join(station("ESCRITORIO2", "maria", 1));
    EXPECT_EQ(WorkstationSession::find(backEnd), own.get());
    // find normalizes the path, so the '/./' spelling reaches the same session; with two sessions
    // it returns the first joined until that one ends.
    EXPECT_EQ(WorkstationSession::find(dir.path() + QStringLiteral("/./Orvantis_be2000.Mdb")), own.get());
    own.reset();
    EXPECT_EQ(WorkstationSession::find(backEnd), second.get());
}

TEST_F(RosterTest, OnlyRosterFilesAreTouched)
{
    auto own = join(station("ESCRITORIO1", "ana", 0));
    // A foreign file in the roster folder is neither listed nor deleted.
    const QString note = rosterFolder(backEnd) + QStringLiteral("/leia-me.txt");
    QFile file(note);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(hostsSeenBy(own.get()).isEmpty());
    EXPECT_TRUE(QFile::exists(note));
}

TEST_F(RosterTest, AFolderThatCannotBeMadeIsAFailureThatSaysWhy)
{
    const QString plainFile = dir.filePath(QStringLiteral("arquivo"));
    QFile file(plainFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A path below a plain file can never become a folder, so registering there must fail.
    const QString impossible = plainFile + QStringLiteral("/Orvantis_be2000.Mdb");
    const auto start = WorkstationSession::start(impossible, station("ESCRITORIO1", "ana", 0));
    EXPECT_EQ(start.status, WorkstationSession::Status::Failed);
    EXPECT_EQ(start.session, nullptr);
    EXPECT_TRUE(start.message.contains(QStringLiteral("Não foi possível registrar"))) << start.message.toStdString();
    // The system's reason, in the user's language.
    EXPECT_TRUE(start.message.endsWith(QStringLiteral(": não é uma pasta"))) << start.message.toStdString();
    // The gate reports the same kind of failure, as a non-empty error and no gate.
    const auto gate = MaintenanceGate::tryEnter(impossible, nullptr);
    EXPECT_EQ(gate.gate, nullptr);
    EXPECT_FALSE(gate.error.isEmpty());
}

} // namespace
