#pragma once

// Compaction of the back-end, the hold every maintenance task takes on it,
// and the list of the workstations that stop one.
//
// The back-end is compacted in place: a compacted copy is made beside it
// (VACUUM INTO) and its pages are written over the back-end's a few at a
// time, in one transaction of the rollback journal, so the user is told
// how far it is all along and Cancelar leaves it whole as it was. No file
// ever disappears, and the shared connection, with every window's data
// controls and scratch tables, stays as it is.

#include "platform/db/WorkstationRoster.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace orv::db {
class Database;
} // namespace orv::db

namespace orv {

// How a maintenance task ended.
struct MaintenanceOutcome {
    enum class Status {
        Done,
        OthersConnected, // nothing was done: `others` (possibly none listed) hold the back-end
        Failed,          // nothing was lost: `message` says why, fit to show
        Cancelled        // the user said no; nothing was done
    };
    Status status = Status::Failed;
    QList<db::Workstation> others;
    QString message;
    QString kept; // a restore: where the replaced back-end was kept
};

// A connection name of its own for each connection a task opens beside the
// session's: "maintenance-<purpose>-<uuid>".
QString maintenanceConnectionName(const char* purpose);

// The time between two reports of a task's progress.
constexpr qint64 MillisecondsBetweenReports = 100;

// What a long maintenance task tells the user as it works, and how the
// user stops it. Both parts may be empty (nothing is told, nothing stops).
struct MaintenanceProgress {
    // Told what has been done so far, fit to show; answers false when the
    // user chose to stop (the task then undoes what it did, whole).
    std::function<bool(const QString& done)> report;
    // Told once the task reaches the point from which it can no longer be
    // undone, with why, fit to show: from then on it does not stop.
    std::function<void(const QString& why)> pointOfNoReturn;

    bool tell(const QString& done) const { return !report || report(done); }
    void passPointOfNoReturn(const QString& why) const
    {
        if (pointOfNoReturn)
            pointOfNoReturn(why);
    }
};

// Maintenance's exclusive hold of the back-end for the life of the object:
// the gate, taken only when no other program is in the roster. Other
// programs cannot start while it is held.
class MaintenanceHold {
public:
    explicit MaintenanceHold(const QString& backEndPath);
    ~MaintenanceHold();
    MaintenanceHold(const MaintenanceHold&) = delete;
    MaintenanceHold& operator=(const MaintenanceHold&) = delete;

    bool held() const { return m_gate != nullptr; }
    // When not held: the outcome that says why (OthersConnected or Failed).
    MaintenanceOutcome refusal() const { return m_refusal; }

private:
    std::unique_ptr<db::MaintenanceGate> m_gate;
    MaintenanceOutcome m_refusal;
};

// The roster's rows, one per workstation: its name, four blanks, the login,
// five blanks, "True", fourteen blanks, "??", five blanks, CR LF.
QString connectedUsersText(const QList<db::Workstation>& others);
// `intro`, the roster's heading and rows, and `reason` (when given) last.
QString connectedUsersReport(const QString& intro, const QList<db::Workstation>& others,
                             const QString& reason = {});

// What a compacted copy of a back-end must have seen of it: the changes of
// its connection and of every other, taken before the copy is made.
struct BackEndChanges {
    qint64 own = 0;
    int others = 0;
    bool operator==(const BackEndChanges& o) const { return own == o.own && others == o.others; }
};
BackEndChanges backEndChanges(db::Database& backEnd);

// Writes `copy`, a compacted copy of `backEnd` made by VACUUM INTO when its
// changes were `changes`, over the back-end's pages, a few at a time, each
// step told through `told` (pages written, pages in all) and `progress`, the
// last at its total. A change to the back-end since the copy was made
// leaves it as it is (Failed: the copy would lose that change). Stopped,
// the back-end is left as it was (Cancelled).
MaintenanceOutcome writeCompactedCopy(db::Database& backEnd, const QString& copy, const BackEndChanges& changes,
                                      const MaintenanceProgress& progress,
                                      const std::function<QString(qint64 written, qint64 pages)>& told);

// Compacts the shared back-end connection's file in place, under the
// maintenance hold. `progress` hears how far it is as it works; stopped,
// the back-end is left as it was (Cancelled).
MaintenanceOutcome compactBackEndInPlace(db::Database& backEnd, const MaintenanceProgress& progress = {});

} // namespace orv
