#pragma once

// Backup of the back-end into the archive "BackupOrvantis.zip" and restore
// from one.
//
// The live back-end is never deleted. A backup copies it (VACUUM INTO) into
// a private temporary folder as "temp.mdb", writes the archive with that
// single entry beside its old self, reads it back as a restore would, writes
// the copy back over the back-end's pages (compacting it) and renames the
// archive over the old one, so an older good backup survives a failure. A restore takes only the entry "temp.mdb" of an archive that holds
// nothing else, into a private temporary folder beside the back-end, checks
// it, copies its rows into a back-end built there from the program's own
// schema (a copy holding anything that schema lacks, or made by a newer
// program, is refused), and puts that in the back-end's place by an atomic
// rename, with the shared connection closed meanwhile and opened again in
// place afterwards.
// Anything else leaves the office with the back-end it had.

#include "maintenance/BackupJudge.h"
#include "maintenance/Compaction.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orv {

inline const QString BackupArchiveName = QStringLiteral("BackupOrvantis.zip");

// The backup archive of `folder`: the file of that name as it is spelled
// there (found without regard to case), else folder + "/BackupOrvantis.zip".
QString backupArchivePath(const QString& folder);

// Where a backup writes: each folder is remembered from the moment a backup
// starts writing into it until its work folder there is gone, so that
// start-up sweeps what a backup killed midway left (either may be empty).
struct BackupFolders {
    std::function<void(const QString& folder)> remember;
    std::function<void(const QString& folder)> forget;
};

// Backs up the file of the shared back-end connection into `folder`. The
// copy (VACUUM INTO) is made in a private folder inside `workFolder` (the
// program folder), archived, and the archive read back whole and judged as
// a restore judges it (BackupJudge); only an archive the restore takes is
// put in place, and the copy it gave back then takes the back-end's place
// (the back-end compacted). An office holding a value the restore would
// refuse is told so, naming table, column, row and value, and the backup is
// not done. `progress` hears how far it is; stopped, the work folders go
// and the archive already in `folder` stays as it was (Cancelled).
MaintenanceOutcome backUpBackEnd(db::Database& backEnd, const QString& workFolder, const QString& folder,
                                 const MaintenanceProgress& progress = {}, const BackupFolders& folders = {});

// How the program's shared connections let go of the back-end's file and
// take it again, in place (the database objects stay, their generation
// changes, so every open window's data controls stay valid). `reopen`
// throws db::DbError.
struct SharedConnections {
    std::function<void()> close;
    std::function<void()> reopen;
};

// A backup of another office than the one in place: asked before anything
// is replaced, true to go on.
struct OfficeChange {
    QString current; // the office name of the back-end in place
    QString backup;  // the office name the backup holds
    QDateTime made;  // when the backup was made
};
using ConfirmOfficeChange = std::function<bool(const OfficeChange&)>;

// The question put to the user by `confirm` of a restore.
QString officeChangeQuestion(const OfficeChange& change);

// The name the replaced back-end keeps beside the restored one:
// "Orvantis_be2000-antes-da-restauracao-20261213-014500.Mdb" for a restore at
// that time.
QString replacedBackEndPath(const QString& backEndPath, const QDateTime& when);

// A restore, step by step, each step a function of its own: check the
// archive, unpack, verify, copy the rows, swap, reopen. A step that refuses
// returns false, with outcome() saying why (and that nothing was restored);
// a step runs only after the one before it passed. What it unpacks and
// builds lies in a private work folder beside the back-end, removed with
// everything in it when the object goes. Until swap, the back-end in place
// is not touched and the user may stop the restore (Cancelled); from swap
// on it does not stop.
class Restore {
public:
    Restore(db::Database& live, const QString& archivePath, const MaintenanceProgress& progress = {});
    ~Restore();
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

    // The archive holds only the entry "temp.mdb", a plain file whose first
    // page is a back-end's and agrees with its size; the back-end's disk
    // has room for every copy the restore makes (the entry unpacked and the
    // back-end rebuilt from it, at rebuiltBackEndRoom).
    bool checkArchive();
    // The entry unpacked into the work folder, stopped and refused the
    // moment more comes out than it declares or what comes out cannot be a
    // back-end (BackEndStreamCheck). This and the steps around it are the
    // judge's (BackupJudge), the one the backup runs on its own archive.
    bool unpack();
    // The unpacked copy is a sound back-end, of this program's schema or of
    // an older one (brought up to it), holds nothing the schema lacks and
    // only values that fit their columns, and has an office one can log
    // into. Then officeChange() tells whether it is another office's.
    bool verify();
    // The office of the backup, when it is not the one in place.
    std::optional<OfficeChange> officeChange() const;
    // The copy's rows copied into a back-end built from the program's own
    // schema (under the maintenance hold), told and stoppable within a
    // table too.
    bool copyRows();
    // Closes the connections and puts the rebuilt back-end in the place of
    // the one there, which is kept beside it under a dated name. False when
    // the back-end in place stayed (its connections still to reopen).
    bool swap(const SharedConnections& connections);
    // Opens the connections again, on the restored back-end when swap put
    // it in place; the restore's outcome.
    MaintenanceOutcome reopen(const SharedConnections& connections);

    MaintenanceOutcome outcome() const;
    // Where the unpacked copy lies (empty before unpack).
    QString candidatePath() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

// Restores the back-end of the shared connection from the archive at
// `archivePath`, through the steps of Restore. Its question (`confirm`) is
// asked before the maintenance hold is taken, so no other workstation is
// kept out while it waits. A backup without the office's master password is refused,
// and so is one whose back-end holds a table, column, index, view or
// trigger the program's schema lacks (named), or a newer schema version;
// a backup of another office is restored only when `confirm` says so
// (Cancelled otherwise). The back-end replaced stays beside the restored
// one under `replacedBackEndPath` (named in the outcome's `kept`). The
// connections are closed only to put the copy in place, and are open again
// afterwards, on the restored file when Done.
MaintenanceOutcome restoreBackEnd(db::Database& backEnd, const QString& archivePath,
                                  const SharedConnections& connections, const ConfirmOfficeChange& confirm,
                                  const MaintenanceProgress& progress = {});

} // namespace orv
