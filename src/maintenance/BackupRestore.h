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

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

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
    int pageSize = 0;   // of the back-end the entry holds
    QDateTime made;     // when the copy was made (the entry's time)
};
// Also checks the entry's first page (read without unpacking the rest) with
// backEndHeaderProblem and backEndFirstPageProblem.
BackupArchive inspectBackupArchive(const QString& archivePath);

// How many of a back-end's first bytes tell what it is.
constexpr int BackEndHeaderSize = 100;
// Why the first bytes of an entry of `entrySize` bytes are not a back-end's,
// fit to follow "não é um Banco de Dados do Orvantis: "; empty when they
// are. Where the header's own page count holds, page size × page count must
// be the entry's size: unpacking stops at that size, so an entry that would
// write more is refused by the first byte past it.
QString backEndHeaderProblem(const QByteArray& first, qint64 entrySize);

// The page size a back-end's header gives (a sound header).
int backEndPageSize(const QByteArray& header);

// Why `page`, the first page of an entry whose header is sound (as many
// bytes as its page size), is not the first page of a back-end: the root of
// the list of its tables, a b-tree page holding at least one of them, every
// place it gives inside the page. Fit to follow "não é um Banco de Dados do
// Orvantis: "; empty when it may be one.
QString backEndFirstPageProblem(const QByteArray& page);

// Watches an entry page by page as it is unpacked, and says as soon as what
// came out cannot be a back-end, whatever its header said: a run of pages of
// nothing but zeros longer than ZeroRunLimit (a back-end the program copies
// has no free pages, and a page in use always holds something), or, once
// RatioFrom bytes came out, more than RatioLimit times the bytes of the
// whole archive (what no file of real records compresses to; the archive's
// size bounds what was read).
class BackEndStreamCheck {
public:
    static constexpr qint64 ZeroRunLimit = qint64(8) << 20;
    static constexpr qint64 RatioFrom = qint64(32) << 20;
    static constexpr qint64 RatioLimit = 100;

    BackEndStreamCheck(int pageSize, qint64 archiveBytes);
    // The next `size` bytes of the entry. Why what came out so far cannot
    // be a back-end, fit to follow "não é um Banco de Dados do Orvantis: ";
    // empty while it may be one.
    QString take(const char* data, qint64 size);

private:
    qint64 m_pageSize;
    qint64 m_archiveBytes;
    qint64 m_taken = 0;
    bool m_pageEmpty = true; // the page being taken holds only zeros so far
    qint64 m_zeroRun = 0;    // bytes of whole pages of zeros in a row
};

// How much room a back-end rebuilt from an entry of `entrySize` bytes may
// take: the rows copied in their order fill the table pages as the entry
// does, but the index pages fill in key order, which leaves pages as little
// as half full; so the entry's size, half of it again for its indexes, and
// the journal of the new file (the pages of the program's empty schema that
// the copy changes: under half a megabyte).
qint64 rebuiltBackEndRoom(qint64 entrySize);

// The tables the current schema makes in a back-end.
QStringList backEndSchemaTables();

// Checks a copy of a back-end: the engine's integrity check says "ok" and
// every table of `expectedTables` is there. With `upgrade` the copy is first
// brought to this program's schema (a backup of a lower schema version).
// Empty when sound, else why not.
QString verifyBackEndCopy(const QString& path, const QStringList& expectedTables, bool upgrade);

// Backs up the file of the shared back-end connection into `folder`. The
// copy is made in a private folder inside `workFolder` (the program folder).
// `progress` hears how far it is; stopped, the work folder goes and the
// archive already in `folder` stays as it was (Cancelled).
MaintenanceOutcome backUpBackEnd(db::Database& backEnd, const QString& workFolder, const QString& folder,
                                 const MaintenanceProgress& progress = {});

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
    // The entry unpacked into the work folder, stopped and refused as soon
    // as what comes out cannot be a back-end (BackEndStreamCheck).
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
