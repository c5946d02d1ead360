#include "maintenance/BackupRestore.h"

#include "maintenance/EngineProgress.h"
#include "maintenance/OwnSchemaBackEnd.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/WorkstationRoster.h"
#include "platform/text/Dates.h"
#include "platform/text/FileNames.h"
#include "platform/text/OfficeFiles.h"
#include "platform/text/SystemErrors.h"
#include "platform/zip/EntryPath.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// The reason of the last failed system call, in the words of every other
// message the user reads: the system's own text follows its locale, which
// is often C, so English.
QString systemError()
{
    return text::systemErrorText(errno);
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

MaintenanceOutcome failed(const QString& message)
{
    MaintenanceOutcome outcome;
    outcome.message = message;
    return outcome;
}

MaintenanceOutcome done()
{
    MaintenanceOutcome outcome;
    outcome.status = MaintenanceOutcome::Status::Done;
    return outcome;
}

// Flushes a file or a folder to the disk: the restored back-end must be
// whole there before, and its new name after, the rename.
bool syncToDisk(const QString& path, int flags)
{
    const int fd = ::open(native(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The restored file is the office's: its mode, and the back-end's group,
// so every workstation's user can still open it.
void takeAccessOf(const QString& model, const QString& path)
{
    text::setOfficeFileMode(path);
    struct stat st;
    if (::stat(native(model).constData(), &st) != 0)
        return;
    if (::chown(native(path).constData(), uid_t(-1), st.st_gid) != 0) {
        // a group the user is not in: the file keeps the user's own
    }
}

// A journal beside the back-end belongs to the file there now: a program
// that stopped in the middle of a write left it. The engine would play it
// into whatever file next bears the name, so before the name changes hands
// the old file is opened (which plays a hot journal back into it) and taken
// alone; a journal still there then is stale, and goes. False, with the
// reason, when some other connection holds the file.
bool settleJournal(const QString& backEndPath, QString& why)
{
    const QString journal = backEndPath + QStringLiteral("-journal");
    try {
        auto old = db::Database::open(backEndPath, maintenanceConnectionName("settle"));
        old->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        const bool cleared = !QFileInfo::exists(journal) || QFile::remove(journal);
        old->execute(QStringLiteral("ROLLBACK"));
        if (!cleared) {
            why = QStringLiteral("Não foi possível apagar o arquivo %1, de uma gravação interrompida.")
                      .arg(shownPath(journal));
            return false;
        }
    } catch (const db::DbError& e) {
        why = e.message();
        return false;
    }
    // Opening turns a write-ahead log back into the rollback journal; one
    // still there belongs to a connection that holds the file.
    const QString log = backEndPath + QStringLiteral("-wal");
    if (QFileInfo::exists(log)) {
        why = QStringLiteral("O arquivo %1 mostra que outro programa está com o Banco de Dados aberto.")
                  .arg(shownPath(log));
        return false;
    }
    return true;
}

// Keeps the back-end about to be replaced under a dated name beside it: a
// second name of the same file where the disk allows it (nothing copied),
// else a copy. Empty, with the reason in `why`, when it could not be kept.
QString keepReplacedBackEnd(const QString& backEndPath, QString& why)
{
    const QDateTime now = QDateTime::currentDateTime();
    QString kept;
    for (int attempt = 0; attempt < 60; ++attempt) {
        kept = replacedBackEndPath(backEndPath, now.addSecs(attempt));
        if (::link(native(backEndPath).constData(), native(kept).constData()) == 0) {
            text::setOfficeFileMode(kept);
            return kept;
        }
        if (errno == EEXIST)
            continue;
        // A disk without second names: a full copy, with the file's access,
        // where there is room for one.
        const std::optional<qint64> free = text::freeSpaceFor(QFileInfo(backEndPath).absolutePath());
        if (free && *free < QFileInfo(backEndPath).size()) {
            why = QStringLiteral("Não há espaço em disco para guardar uma cópia do Banco de Dados atual como %1.")
                      .arg(shownPath(kept));
            return {};
        }
        if (!QFileInfo::exists(kept) && QFile::copy(backEndPath, kept)) {
            takeAccessOf(backEndPath, kept);
            if (syncToDisk(kept, O_RDONLY))
                return kept;
            QFile::remove(kept);
        }
        why = QStringLiteral("Não foi possível guardar o Banco de Dados atual como %1: %2")
                  .arg(shownPath(kept), systemError());
        return {};
    }
    why = QStringLiteral("Não foi possível guardar o Banco de Dados atual como %1.").arg(shownPath(kept));
    return {};
}

} // namespace

QString backupArchivePath(const QString& folder)
{
    const QString found = text::findFile(folder, BackupArchiveName);
    return found.isEmpty() ? QDir(folder).filePath(BackupArchiveName) : found;
}

QString officeChangeQuestion(const OfficeChange& change)
{
    return QStringLiteral("O backup é do escritório \"%1\", feito em %2; o Banco de Dados atual é do escritório "
                          "\"%3\".\nA restauração troca o nome do escritório, a senha master e todos os "
                          "registros.\n\nRestaurar este backup ?")
        .arg(change.backup,
             change.made.isValid() ? change.made.toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                                   : QStringLiteral("data desconhecida"),
             change.current);
}

QString replacedBackEndPath(const QString& backEndPath, const QDateTime& when)
{
    const QFileInfo backEnd(backEndPath);
    const QString suffix = backEnd.suffix();
    return backEnd.dir().filePath(
        QStringLiteral("%1-antes-da-restauracao-%2%3")
            .arg(backEnd.completeBaseName(), when.toString(QStringLiteral("yyyyMMdd-hhmmss")),
                 suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix));
}

namespace {

// Writes the archive of `copy` into `folder`, as `written` inside a work
// folder there, has the judge read it back as a restore would, compacts the
// back-end from what it gave back, and puts the archive in its place.
MaintenanceOutcome archiveCheckedCopy(db::Database& live, const text::WorkFolder& work, const QString& copy,
                                      const BackEndChanges& changes, const QString& folder,
                                      const text::WorkFolder& archiveWork, const MaintenanceProgress& progress)
{
    MaintenanceOutcome cancelled;
    cancelled.status = MaintenanceOutcome::Status::Cancelled;
    const QString archivePath = backupArchivePath(folder);
    const QString written = archiveWork.filePath(BackupArchiveName);
    zip::ZipNameList names;
    names[1] = BackupEntryName;
    const qint64 copyBytes = QFileInfo(copy).size();
    const auto zipped = [&](double share) {
        return progress.tell(QStringLiteral("Gravando o arquivo de backup: %1 de %2")
                                 .arg(shownMegabytes(qint64(share * double(copyBytes))), shownMegabytes(copyBytes)));
    };
    const int zipResult = zip::CreateZipArchive(2, written, names, false, false, work.path(),
                                                progress.report ? zip::ZipProgress(zipped) : zip::ZipProgress());
    if (zipResult == zip::ZipCancelled)
        return cancelled;
    if (zipResult != zip::ZipOk) {
        const QString message = zip::ArchiveLastMessage().trimmed();
        return failed(message.isEmpty() ? QStringLiteral("Não foi possível gravar %1.").arg(shownPath(archivePath))
                                        : message);
    }
    // The archive holds the whole register, the password hashes included.
    text::setOfficeFileMode(written);
    // A backup is only as good as its restore: the archive is read back
    // whole and judged as a restore judges it, the copy unpacked where the
    // one it was made from lay.
    QFile::remove(copy);
    BackupJudge judge(written, progress);
    const QString notRestorable = QStringLiteral("O arquivo de backup gravado não seria aceito pela restauração: %1\n"
                                                 "O backup não foi feito; o arquivo de backup que havia em %2 foi "
                                                 "mantido.");
    using Verdict = BackupJudge::Verdict;
    Verdict verdict = judge.checkEntry();
    if (verdict == Verdict::Passed && judge.archive().entrySize != copyBytes)
        return failed(notRestorable.arg(QStringLiteral("ele não confere com a cópia do Banco de Dados."), shownPath(folder)));
    if (verdict == Verdict::Passed)
        verdict = judge.unpack(work.path());
    if (verdict == Verdict::Passed)
        verdict = judge.checkCopy(work.filePath(QStringLiteral("restaurado.mdb")));
    if (verdict == Verdict::Cancelled)
        return cancelled;
    if (verdict == Verdict::Misfits)
        return failed(QStringLiteral("O Banco de Dados tem valores que não cabem nas suas colunas, e a restauração "
                                     "recusaria este backup:\n%1.\nCorrija esses valores nos registros indicados "
                                     "(na janela em que cada registro é editado) e faça o backup novamente.\n"
                                     "O backup não foi feito; o arquivo de backup que havia em %2 foi mantido.")
                          .arg(judge.misfits().join(QStringLiteral(";\n")), shownPath(folder)));
    if (verdict != Verdict::Passed)
        return failed(notRestorable.arg(judge.problem(), shownPath(folder)));
    judge.takeOwnSchema().reset();
    // The copy the archive gave back takes the back-end's place, page by
    // page, unless something was written to it meanwhile.
    if (backEndChanges(live) == changes) {
        const MaintenanceOutcome compacted =
            writeCompactedCopy(live, judge.candidatePath(), changes, progress, [](qint64 written, qint64 pages) {
                return QStringLiteral("Compactando o Banco de Dados: página %1 de %2")
                    .arg(text::formatNumber(double(written), 0), text::formatNumber(double(pages), 0));
            });
        if (compacted.status == MaintenanceOutcome::Status::Cancelled)
            return cancelled;
        if (compacted.status != MaintenanceOutcome::Status::Done)
            return failed(QStringLiteral("Não foi possível compactar o Banco de Dados: %1\nO backup não foi feito.")
                              .arg(compacted.message));
    }
    // The last moment the older archive can stay: the back-end, compacted
    // or not, holds the same rows.
    if (!progress.tell(QStringLiteral("Gravando o arquivo de backup em %1…").arg(shownPath(folder))))
        return cancelled;
    if (!syncToDisk(written, O_RDONLY) || ::rename(native(written).constData(), native(archivePath).constData()) != 0)
        return failed(QStringLiteral("Não foi possível gravar %1: %2").arg(shownPath(archivePath), systemError()));
    syncToDisk(folder, O_RDONLY | O_DIRECTORY);
    return done();
}

} // namespace

MaintenanceOutcome backUpBackEnd(db::Database& live, const QString& workFolder, const QString& folder,
                                 const MaintenanceProgress& progress, const BackupFolders& folders)
{
    MaintenanceHold hold(live.path());
    if (!hold.held())
        return hold.refusal();
    const text::OfficeUmask officeOnly;
    // What an earlier backup that stopped midway left: no other is running.
    text::removeLeftoverWorkFolders(workFolder);
    text::removeLeftoverWorkFolders(folder);
    MaintenanceOutcome cancelled;
    cancelled.status = MaintenanceOutcome::Status::Cancelled;
    // Private to this program and removed with everything in it, whatever
    // way the backup ends (a cancelled one too).
    const text::WorkFolder work(workFolder, text::BackupWorkFolderPrefix);
    if (!work.isValid())
        return failed(
            QStringLiteral("Não foi possível criar a pasta temporária do backup: %1").arg(work.errorString()));
    const QString copy = work.filePath(BackupEntryName);
    BackEndChanges changes;
    try {
        // The copy, compacted, grows page by page to the back-end's count
        // of pages in use.
        const qint64 pageSize = live.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 pages = live.scalar(QStringLiteral("PRAGMA page_count")).toLongLong()
                             - live.scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
        const auto copying = [&](qint64 written) {
            return QStringLiteral("Copiando o Banco de Dados: página %1 de %2")
                .arg(text::formatNumber(double(std::min(written, pages)), 0), text::formatNumber(double(pages), 0));
        };
        if (!progress.tell(copying(0)))
            return cancelled;
        changes = backEndChanges(live);
        {
            EngineProgress engine(live, progress,
                                  [&] { return copying(pageSize > 0 ? QFileInfo(copy).size() / pageSize : 0); });
            try {
                live.execute(QStringLiteral("VACUUM INTO ?"), {copy});
            } catch (const db::DbError&) {
                if (engine.stopped())
                    return cancelled;
                throw;
            }
        }
        text::setOfficeFileMode(copy);
        // Told at its total: every page is copied.
        const qint64 copied = pageSize > 0 ? QFileInfo(copy).size() / pageSize : 0;
        if (!progress.tell(QStringLiteral("Copiando o Banco de Dados: página %1 de %1")
                               .arg(text::formatNumber(double(copied), 0))))
            return cancelled;
    } catch (const db::DbError& e) {
        return failed(QStringLiteral("Não foi possível copiar o Banco de Dados: %1\nO backup não foi feito.")
                          .arg(e.message()));
    }

    // A new archive, written in a work folder beside the old one and renamed
    // over it: what a backup that stops midway leaves is that marked folder,
    // never a file among the user's own copies. The folder is remembered
    // from before the work folder is made until it is gone, so start-up
    // sweeps what a backup killed midway left there.
    if (folders.remember)
        folders.remember(folder);
    MaintenanceOutcome outcome;
    QString archiveWorkPath;
    {
        const text::WorkFolder archiveWork(folder, text::BackupWorkFolderPrefix);
        archiveWorkPath = archiveWork.path();
        outcome = archiveWork.isValid()
                      ? archiveCheckedCopy(live, work, copy, changes, folder, archiveWork, progress)
                      : failed(QStringLiteral("Não foi possível gravar na pasta %1: %2")
                                   .arg(shownPath(folder), archiveWork.errorString()));
    }
    if (folders.forget && (archiveWorkPath.isEmpty() || !QFileInfo::exists(archiveWorkPath)))
        folders.forget(folder);
    return outcome;
}

struct Restore::State {
    db::Database& live;
    QString archivePath;
    MaintenanceProgress progress;
    BackupJudge judge;
    std::unique_ptr<text::WorkFolder> work;
    QString rebuilt;
    std::unique_ptr<OwnSchemaBackEnd> ownSchema;
    std::optional<OfficeChange> change;
    MaintenanceOutcome outcome;
    bool replaced = false;
    QString keptCopy;
    QString why;

    // Ends the restore with `message`, nothing restored.
    bool refuse(const QString& message)
    {
        outcome = failed(message + QStringLiteral("\nNada foi restaurado; o Banco de Dados atual foi mantido."));
        return false;
    }
    bool stopped()
    {
        outcome = MaintenanceOutcome();
        outcome.status = MaintenanceOutcome::Status::Cancelled;
        return false;
    }
    // The end of a step the judge took.
    bool judged(BackupJudge::Verdict verdict)
    {
        switch (verdict) {
        case BackupJudge::Verdict::Passed: return true;
        case BackupJudge::Verdict::Cancelled: return stopped();
        case BackupJudge::Verdict::Refused:
        case BackupJudge::Verdict::Misfits: break;
        }
        return refuse(judge.problem());
    }
};

Restore::Restore(db::Database& live, const QString& archivePath, const MaintenanceProgress& progress)
    : d(new State{live, archivePath, progress, BackupJudge(archivePath, progress), {}, {}, {}, {}, {}, false, {}, {}})
{
}

Restore::~Restore() = default;

MaintenanceOutcome Restore::outcome() const
{
    return d->outcome;
}

QString Restore::candidatePath() const
{
    return d->judge.candidatePath();
}

std::optional<OfficeChange> Restore::officeChange() const
{
    return d->change;
}

bool Restore::checkArchive()
{
    if (!d->judged(d->judge.checkEntry()))
        return false;
    // Two copies lie beside the back-end before one takes its place: the
    // entry unpacked, and the back-end rebuilt from it.
    const QString folder = QFileInfo(d->live.path()).absolutePath();
    const qint64 entry = d->judge.archive().entrySize;
    const qint64 needed = entry > std::numeric_limits<qint64>::max() / 4 ? std::numeric_limits<qint64>::max()
                                                                        : entry + rebuiltBackEndRoom(entry);
    const std::optional<qint64> free = text::freeSpaceFor(folder);
    if (free && needed > *free)
        return d->refuse(QStringLiteral("Não há espaço em disco para restaurar o backup em %1: são necessários %2 "
                                        "(a cópia extraída do backup e o Banco de Dados refeito a partir dela) e há "
                                        "%3 livres.")
                             .arg(shownPath(folder), shownMegabytes(needed), shownMegabytes(*free)));
    return true;
}

bool Restore::unpack()
{
    // Beside the back-end, so that the copy takes its place by a rename on
    // the same disk; private to this program, and removed with what is left
    // in it however the restore ends.
    d->work = std::make_unique<text::WorkFolder>(QFileInfo(d->live.path()).absolutePath(),
                                                 text::RestoreWorkFolderPrefix);
    if (!d->work->isValid())
        return d->refuse(QStringLiteral("Não foi possível criar a pasta temporária da restauração junto ao Banco de "
                                        "Dados: %1")
                             .arg(d->work->errorString()));
    return d->judged(d->judge.unpack(d->work->path()));
}

bool Restore::verify()
{
    d->rebuilt = d->work->filePath(QStringLiteral("restaurado.mdb"));
    if (!d->judged(d->judge.checkCopy(d->rebuilt)))
        return false;
    d->ownSchema = d->judge.takeOwnSchema();
    // One of another office replaces its name, its master password and
    // every record.
    QString currentOffice;
    try {
        currentOffice =
            d->live.scalar(QStringLiteral("SELECT nome_escritorio FROM Controle ORDER BY rowid LIMIT 1")).toString();
    } catch (const db::DbError&) {
        // a back-end in place without its office: nothing to compare
    }
    if (d->judge.officeName() != currentOffice)
        d->change = OfficeChange{currentOffice, d->judge.officeName(), d->judge.archive().made};
    return true;
}

bool Restore::copyRows()
{
    if (!d->progress.tell(QStringLiteral("Copiando os registros do backup…")))
        return d->stopped();
    try {
        const bool copied = d->ownSchema->copyRows([this](qint64 copied, qint64 total) {
            return d->progress.tell(QStringLiteral("Copiando os registros do backup: %1 de %2")
                                        .arg(text::formatNumber(double(copied), 0), text::formatNumber(double(total), 0)));
        });
        if (!copied)
            return d->stopped();
    } catch (const db::DbError& e) {
        return d->refuse(QStringLiteral("Não foi possível copiar os registros do backup: %1").arg(e.message()));
    }
    d->ownSchema.reset();
    takeAccessOf(d->live.path(), d->rebuilt);
    if (!syncToDisk(d->rebuilt, O_RDONLY))
        return d->refuse(QStringLiteral("Não foi possível gravar a cópia restaurada no disco: %1").arg(systemError()));
    return d->progress.tell(QStringLiteral("Os registros do backup foram copiados.")) || d->stopped();
}

bool Restore::swap(const SharedConnections& connections)
{
    d->progress.passPointOfNoReturn(QStringLiteral("O Banco de Dados está sendo trocado pela cópia do backup: a "
                                                   "restauração não pode mais ser cancelada."));
    const QString backEndPath = d->live.path();
    connections.close();
    d->replaced = settleJournal(backEndPath, d->why);
    if (d->replaced) {
        d->keptCopy = keepReplacedBackEnd(backEndPath, d->why);
        d->replaced = !d->keptCopy.isEmpty();
    }
    if (d->replaced && ::rename(native(d->rebuilt).constData(), native(backEndPath).constData()) != 0) {
        d->why = systemError();
        d->replaced = false;
        QFile::remove(d->keptCopy);
        d->keptCopy.clear();
    }
    if (d->replaced)
        syncToDisk(QFileInfo(backEndPath).absolutePath(), O_RDONLY | O_DIRECTORY);
    return d->replaced;
}

MaintenanceOutcome Restore::reopen(const SharedConnections& connections)
{
    try {
        connections.reopen();
    } catch (const db::DbError& e) {
        d->outcome =
            failed((d->replaced ? QStringLiteral("O Banco de Dados foi restaurado, mas não pôde ser aberto: %1\n"
                                                 "O Banco de Dados anterior foi guardado como %2.\n")
                                      .arg(e.message(), shownPath(d->keptCopy))
                                : QStringLiteral("O Banco de Dados não pôde ser aberto novamente: %1\n").arg(e.message()))
                   + QStringLiteral("Feche o programa e abra-o novamente."));
        return d->outcome;
    }
    if (!d->replaced) {
        d->refuse(QStringLiteral("Não foi possível pôr a cópia no lugar do Banco de Dados: %1").arg(d->why));
        return d->outcome;
    }
    d->outcome = done();
    d->outcome.kept = d->keptCopy;
    return d->outcome;
}

MaintenanceOutcome restoreBackEnd(db::Database& live, const QString& archivePath,
                                  const SharedConnections& connections, const ConfirmOfficeChange& confirm,
                                  const MaintenanceProgress& progress)
{
    const QString backEndPath = live.path();
    // Another workstation in the roster stops the restore before anything
    // is unpacked; the hold below is what keeps them out.
    {
        db::WorkstationSession* own = db::WorkstationSession::find(backEndPath);
        const QList<db::Workstation> others = db::connectedWorkstations(backEndPath, own);
        if (!others.isEmpty()) {
            MaintenanceOutcome refused;
            refused.status = MaintenanceOutcome::Status::OthersConnected;
            refused.others = others;
            return refused;
        }
    }
    const text::OfficeUmask officeOnly;
    Restore restore(live, archivePath, progress);
    if (!restore.checkArchive() || !restore.unpack() || !restore.verify())
        return restore.outcome();
    // Asked while every workstation may still work: the hold comes after.
    if (const std::optional<OfficeChange> change = restore.officeChange()) {
        if (!confirm || !confirm(*change)) {
            MaintenanceOutcome cancelled;
            cancelled.status = MaintenanceOutcome::Status::Cancelled;
            return cancelled;
        }
    }
    MaintenanceHold hold(backEndPath);
    if (!hold.held())
        return hold.refusal();
    text::removeLeftoverWorkFolders(QFileInfo(archivePath).absolutePath());
    if (!restore.copyRows())
        return restore.outcome();
    restore.swap(connections);
    return restore.reopen(connections);
}

} // namespace orv
