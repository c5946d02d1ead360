#pragma once

// Which programs are connected to a back-end, and the gate that keeps them
// out while maintenance rewrites or replaces it.
//
// SQLite keeps no list of the connections to a file. So each running program
// keeps a small file of its own (host, login, start time) in a folder beside
// the back-end and holds an exclusive fcntl lock on it for its whole run. A
// held lock is a program that runs; a free one is a program that died (the
// system drops a dead process's locks), and its file is removed. A file is
// judged by its lock alone, never by its age: another host's clock, or a run
// of several days, says nothing about whether it still runs.
//
// The gate is one more file in that folder. Every program holds it shared
// for its run; maintenance raises its own hold to exclusive, which succeeds
// only while no other program holds it, and while it does no program starts.
//
// The locks are open-file-description locks, so two holders in one process
// (tests) exclude each other as two programs do; where the system lacks
// them, classic record locks serve between programs.

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace orv::db {

struct Workstation {
    QString host;
    QString login;
    QDateTime started;
};

// This machine's host name, the system login running the program, now.
Workstation thisWorkstation();

// The folder beside the back-end that holds the roster and the gate.
QString rosterFolder(const QString& backEndPath);

// One program's place in the roster, held for the whole run.
class WorkstationSession {
public:
    enum class Status {
        Joined,           // `session` holds the gate shared and the program's roster file
        UnderMaintenance, // another program holds the gate exclusively
        Failed            // the folder or its files could not be made or locked; `message` says why
    };
    struct Start {
        Status status = Status::Failed;
        QString message; // a Portuguese text fit to show, unless Joined
        std::unique_ptr<WorkstationSession> session;
    };

    // Start-up: takes the gate shared, then writes and locks this program's
    // roster file.
    static Start start(const QString& backEndPath, const Workstation& me = thisWorkstation());
    // Leaves the roster (the file is removed) and lets the gate go.
    ~WorkstationSession();
    WorkstationSession(const WorkstationSession&) = delete;
    WorkstationSession& operator=(const WorkstationSession&) = delete;

    QString backEndPath() const { return m_backEndPath; }
    QString ownFile() const { return m_ownFile; }
    Workstation workstation() const { return m_me; }

    // The session this program started first on `backEndPath` (its own
    // place), or null when it started none.
    static WorkstationSession* find(const QString& backEndPath);

private:
    friend class MaintenanceGate;
    friend QList<Workstation> connectedWorkstations(const QString&, const WorkstationSession*);
    WorkstationSession() = default;

    QString m_backEndPath;
    QString m_ownFile;
    Workstation m_me;
    int m_gateFd = -1;
    int m_ownFd = -1;
    quint64 m_ownDevice = 0;
    quint64 m_ownInode = 0;
    quint64 m_gateDevice = 0;
    quint64 m_gateInode = 0;
};

// The other programs connected to the back-end, oldest first: every roster
// file whose lock is held, except `own`'s. Files of programs that died are
// removed on the way.
QList<Workstation> connectedWorkstations(const QString& backEndPath,
                                         const WorkstationSession* own);

// Maintenance's exclusive hold of the gate, for the life of the object.
class MaintenanceGate {
public:
    struct Entry {
        std::unique_ptr<MaintenanceGate> gate; // null: not entered
        QString error; // with no gate: empty when other programs hold the gate, else why it failed
    };
    // `own` (this program's session, when it has one) has its shared hold
    // raised to exclusive and lowered back afterwards; without one the gate
    // is taken on its own. Never waits.
    static Entry tryEnter(const QString& backEndPath, WorkstationSession* own);
    ~MaintenanceGate();
    MaintenanceGate(const MaintenanceGate&) = delete;
    MaintenanceGate& operator=(const MaintenanceGate&) = delete;

private:
    MaintenanceGate() = default;
    WorkstationSession* m_own = nullptr;
    int m_fd = -1; // ours when there is no session
};

} // namespace orv::db
