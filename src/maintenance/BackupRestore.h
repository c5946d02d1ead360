#pragma once

// Backup of the back-end into the archive "BackupOrvantis.zip" and restore
// from one.
//
// The live back-end is never deleted. A backup compacts it in place, copies
// it (VACUUM INTO) into a private temporary folder as "temp.mdb", checks the
// copy, and writes the archive with that single entry; the archive is written
// beside its old self and renamed over it, so an older good backup survives a
// failure. A restore takes only the entry "temp.mdb" of an archive that holds
// nothing else, into a private temporary folder beside the back-end, checks
// it, copies its rows into a back-end built there from the program's own
// schema (a copy holding anything that schema lacks, or made by a newer
// program, is refused), and puts that in the back-end's place by an atomic
// rename, with the shared connection closed meanwhile and opened again in
// place afterwards.
// Anything else leaves the office with the back-end it had.

#include "maintenance/Compaction.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace orv {

inline const QString BackupArchiveName = QStringLiteral("BackupOrvantis.zip");
inline const QString BackupEntryName = QStringLiteral("temp.mdb");

// The backup archive of `folder`: the file of that name as it is spelled
// there (found without regard to case), else folder + "/BackupOrvantis.zip".
QString backupArchivePath(const QString& folder);

// What a backup archive holds.
struct BackupArchive {
    bool sound = false; // exactly one entry, "temp.mdb" (any case), a plain file
    QString problem;    // why not, fit to show
    qint64 entrySize = 0;
    QDateTime made;     // when the copy was made (the entry's time)
};
BackupArchive inspectBackupArchive(const QString& archivePath);

// The tables the current schema makes in a back-end.
QStringList backEndSchemaTables();

// Checks a copy of a back-end: the engine's integrity check says "ok" and
// every table of `expectedTables` is there. With `upgrade` the copy is first
// brought to this program's schema (a backup of a lower schema version).
// Empty when sound, else why not.
QString verifyBackEndCopy(const QString& path, const QStringList& expectedTables, bool upgrade);

// Backs up the file of the shared back-end connection into `folder`. The
// copy is made in a private folder inside `workFolder` (the program folder).
MaintenanceOutcome backUpBackEnd(db::Database& backEnd, const QString& workFolder, const QString& folder);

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

// Restores the back-end of the shared connection from the archive at
// `archivePath`. A backup without the office's master password is refused,
// and so is one whose back-end holds a table, column, index, view or
// trigger the program's schema lacks (named), or a newer schema version;
// a backup of another office is restored only when `confirm` says so
// (Cancelled otherwise). The back-end replaced stays beside the restored
// one under `replacedBackEndPath` (named in the outcome's `kept`). The
// connections are closed only to put the copy in place, and are open again
// afterwards, on the restored file when Done.
MaintenanceOutcome restoreBackEnd(db::Database& backEnd, const QString& archivePath,
                                  const SharedConnections& connections, const ConfirmOfficeChange& confirm);

} // namespace orv
