#pragma once

// The one judge of whether a backup archive is a back-end the restore takes.
// The backup runs it on the archive it has just written, and calls itself
// done only when it passes; the restore runs it on the archive it is given,
// and puts nothing in place that it refused. Its checks, in order: the
// archive holds only the entry "temp.mdb", whose first page is a back-end's
// and agrees with the size the archive declares; the entry unpacked, never
// past that size and refused as soon as what comes out cannot be a
// back-end; the copy's integrity, its schema version, every table of the
// program, nothing the program's schema lacks, every value fitting its
// column, and an office one can log into.

#include "maintenance/Compaction.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace orv {

class OwnSchemaBackEnd;

inline const QString BackupEntryName = QStringLiteral("temp.mdb");

// A path as the user's system writes it, and a size in megabytes
// ("12,5 MB"), in the judge's and the maintenance's messages alike.
QString shownPath(const QString& path);
QString shownMegabytes(qint64 bytes);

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
// has no free pages, and a page in use always holds something). How well
// the entry compresses says nothing: pages of real records sharing one long
// text compress a thousandfold. What an entry can cost is bounded by its
// declared size instead, which unpacking never passes.
class BackEndStreamCheck {
public:
    static constexpr qint64 ZeroRunLimit = qint64(8) << 20;

    explicit BackEndStreamCheck(int pageSize);
    // The next `size` bytes of the entry. Why what came out so far cannot
    // be a back-end, fit to follow "não é um Banco de Dados do Orvantis: ";
    // empty while it may be one.
    QString take(const char* data, qint64 size);

private:
    qint64 m_pageSize;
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

// What the engine's integrity check found, in Portuguese: a row that breaks
// a rule or holds a value of another kind than its column's is named by
// table and column; damage to the file's pages or indexes is told as such.
QString integrityFinding(const QString& engine);

// Checks a copy of a back-end: the engine's integrity check says "ok",
// every page belongs to a table, an index or the free list, and every table
// of `expectedTables` is there. With `upgrade` a copy of an older schema is
// first brought to this program's schema. Empty when sound, else why not.
// `progress` is told as the checks read the copy; stopped, `stopped` says so.
QString verifyBackEndCopy(const QString& path, const QStringList& expectedTables, bool upgrade,
                          const MaintenanceProgress& progress = {}, bool* stopped = nullptr);

// The judge of one archive, step by step; a step runs only after the one
// before it passed. What it unpacks lies in the folder given to unpack.
class BackupJudge {
public:
    BackupJudge(const QString& archivePath, const MaintenanceProgress& progress = {});
    ~BackupJudge();
    BackupJudge(const BackupJudge&) = delete;
    BackupJudge& operator=(const BackupJudge&) = delete;

    // How a step ended.
    enum class Verdict {
        Passed,
        Refused,   // problem() says why, fit to show
        Misfits,   // values that do not fit their columns: misfits() names them
        Cancelled  // the user stopped it
    };

    // The archive holds only the entry, a plain file whose first page is a
    // back-end's and agrees with its size.
    Verdict checkEntry();
    const BackupArchive& archive() const;
    // The entry unpacked into `folder` (private to the caller), stopped and
    // refused the moment more comes out than it declared or what came out
    // cannot be a back-end (BackEndStreamCheck).
    Verdict unpack(const QString& folder);
    // The unpacked copy is a sound back-end of this program's schema or of
    // an older one (then brought up to it), holds nothing the schema lacks
    // and only values that fit their columns, and has an office one can log
    // into. The back-end of the program's own schema that this builds,
    // beside the copy as `rebuilt`, is the restore's to fill (ownSchema).
    Verdict checkCopy(const QString& rebuilt);

    QString problem() const;
    // Each naming table, column, row and value.
    QStringList misfits() const;
    // Where the unpacked copy lies (empty before unpack).
    QString candidatePath() const;
    // The office the copy holds (after checkCopy passed).
    QString officeName() const;
    // The back-end built by checkCopy, the copy attached; it goes with the
    // judge unless taken.
    std::unique_ptr<OwnSchemaBackEnd> takeOwnSchema();

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace orv
