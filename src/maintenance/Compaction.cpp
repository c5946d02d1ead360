/*
 * Compacts the back-end in place. compactBackEndInPlace takes a MaintenanceHold, then runs VACUUM
 * INTO a file in a work folder beside the back-end, with EngineProgress relaying progress and the
 * user's stop. writeCompactedCopy then copies that file's pages back over the back-end through the
 * engine's backup API, PagesPerStep at a time. A pair of change counters is read before the VACUUM
 * and again before the copy-back, so a write made in between is never lost. The hold enters the
 * maintenance gate and succeeds only when no other workstation is listed; the roster helpers
 * format the refusal.
 */
#include "maintenance/Compaction.h"

#include "maintenance/EngineProgress.h"
#include "platform/db/Database.h"
#include "platform/text/Dates.h"
#include "platform/text/OfficeFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sqlite3.h>

namespace orv {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Pages written over the back-end at a time: a few hundredths of a second's
// work each, so the box answers at once.
constexpr int PagesPerStep = 512;

} // namespace

QString maintenanceConnectionName(const char* purpose)
{
    // A fresh UUID per call keeps each name distinct, so two connections opened for the same
    // purpose never share one.
    return QStringLiteral("maintenance-%1-%2")
        .arg(QString::fromLatin1(purpose), QUuid::createUuid().toString(QUuid::WithoutBraces));
}

MaintenanceHold::MaintenanceHold(const QString& backEndPath)
{
    db::WorkstationSession* own = db::WorkstationSession::find(backEndPath);
    // The gate is tried before the roster is read; when the hold is refused, the entry and any
    // gate in it end with this constructor.
    db::MaintenanceGate::Entry entry = db::MaintenanceGate::tryEnter(backEndPath, own);
    // Listing also clears the files of programs that died.
    const QList<db::Workstation> others = db::connectedWorkstations(backEndPath, own);
    if (entry.gate && others.isEmpty()) {
        m_gate = std::move(entry.gate);
        // Held alone: a restore's work folder beside the back-end is what
        // a program that stopped in the middle of one left.
        text::removeLeftoverWorkFolders(QFileInfo(backEndPath).absolutePath());
        return;
    }
    // A gate error becomes Failed only when nobody else is listed; when others are listed, the
    // roster is reported instead.
    if (!entry.error.isEmpty() && others.isEmpty()) {
        m_refusal.status = MaintenanceOutcome::Status::Failed;
        m_refusal.message = entry.error;
        return;
    }
    // What is left: others are listed, or the gate was refused without an error and nobody is
    // listed, which gets the retry message below.
    m_refusal.status = MaintenanceOutcome::Status::OthersConnected;
    m_refusal.others = others;
    if (others.isEmpty()) // a program holds the gate while it starts, or runs maintenance itself
        m_refusal.message = QStringLiteral("Outra estação está abrindo o Banco de Dados ou fazendo sua manutenção "
                                           "neste momento. Tente novamente em alguns instantes.");
}

MaintenanceHold::~MaintenanceHold() = default;

QString connectedUsersText(const QList<db::Workstation>& others)
{
    QString text;
    for (const db::Workstation& w : others)
        text += w.host + QStringLiteral("    ") + w.login + QStringLiteral("     True              ??     ") + CrLf;
    return text;
}

QString connectedUsersReport(const QString& intro, const QList<db::Workstation>& others, const QString& reason)
{
    // Layout: intro, a blank line, the heading, a blank line, the rows, then the reason after one
    // more CR LF.
    QString text = intro + CrLf + CrLf + QStringLiteral("Computador     Login             Conectado   Suspeito") + CrLf
                   + CrLf + connectedUsersText(others);
    if (!reason.isEmpty())
        text += CrLf + reason;
    return text;
}

BackEndChanges backEndChanges(db::Database& backEnd)
{
    return {qint64(sqlite3_total_changes64(backEnd.nativeHandle())),
            backEnd.scalar(QStringLiteral("PRAGMA data_version")).toInt()};
}

MaintenanceOutcome writeCompactedCopy(db::Database& backEnd, const QString& copy, const BackEndChanges& changes,
                                      const MaintenanceProgress& progress,
                                      const std::function<QString(qint64 written, qint64 pages)>& told)
{
    MaintenanceOutcome outcome;
    // The copy would lose what was written since it was made.
    if (!(backEndChanges(backEnd) == changes)) {
        outcome.message = QStringLiteral("O Banco de Dados foi alterado enquanto era compactado, e nada foi "
                                         "compactado. Tente novamente.");
        return outcome;
    }
    sqlite3* source = nullptr;
    const QByteArray path = QFile::encodeName(copy);
    // The copy is opened read-only on a connection of its own; when the open fails, its error text
    // is read and the handle is still closed.
    if (sqlite3_open_v2(path.constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        outcome.message = QString::fromUtf8(sqlite3_errmsg(source));
        sqlite3_close(source);
        return outcome;
    }
    // The destination is the back-end's own connection, so its pages are replaced under it without
    // closing or reopening it.
    sqlite3_backup* step = sqlite3_backup_init(backEnd.nativeHandle(), "main", source, "main");
    if (!step) {
        outcome.message = QString::fromUtf8(sqlite3_errmsg(backEnd.nativeHandle()));
        sqlite3_close(source);
        return outcome;
    }
    // One transaction of the back-end for every step: stopped before the
    // last, the engine rolls the pages written back.
    QElapsedTimer sinceTold;
    int rc = SQLITE_OK;
    bool stopped = false;
    while (rc == SQLITE_OK) {
        rc = sqlite3_backup_step(step, PagesPerStep);
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            break;
        const qint64 pages = sqlite3_backup_pagecount(step);
        // Example: with 2000 pages in all, 1488 are still to go after the first step of 512, so
        // 512 are written.
        const qint64 written = pages - sqlite3_backup_remaining(step);
        // A report is made on the first step (the timer not yet started), on the last step, and
        // otherwise once MillisecondsBetweenReports has passed since the previous one.
        if (rc == SQLITE_DONE || !sinceTold.isValid() || sinceTold.elapsed() >= MillisecondsBetweenReports) {
            sinceTold.restart();
            // The last step is told too, but cannot be stopped any more.
            if (!progress.tell(told(written, pages)) && rc == SQLITE_OK) {
                stopped = true;
                break;
            }
        }
    }
    const int finished = sqlite3_backup_finish(step);
    if (rc == SQLITE_DONE && finished == SQLITE_OK) {
        outcome.status = MaintenanceOutcome::Status::Done;
    } else if (stopped) {
        outcome.status = MaintenanceOutcome::Status::Cancelled;
    } else {
        // A step that answered BUSY reports that code's text; a DONE whose finish failed reports
        // the finish's code.
        outcome.message = QString::fromUtf8(sqlite3_errstr(rc == SQLITE_OK || rc == SQLITE_DONE ? finished : rc));
    }
    sqlite3_close(source);
    return outcome;
}

MaintenanceOutcome compactBackEndInPlace(db::Database& backEnd, const MaintenanceProgress& progress)
{
    MaintenanceHold hold(backEnd.path());
    if (!hold.held())
        return hold.refusal();
    MaintenanceOutcome outcome;
    const QString working = QStringLiteral("Compactando o Banco de Dados…");
    if (!progress.tell(working)) {
        outcome.status = MaintenanceOutcome::Status::Cancelled;
        return outcome;
    }
    const text::OfficeUmask officeOnly;
    // Beside the back-end, removed with everything in it however it ends.
    const text::WorkFolder work(QFileInfo(backEnd.path()).absolutePath(), text::BackupWorkFolderPrefix);
    if (!work.isValid()) {
        outcome.message = QStringLiteral("Não foi possível criar a pasta temporária da compactação: %1")
                              .arg(work.errorString());
        return outcome;
    }
    const QString copy = work.filePath(QStringLiteral("compactado.mdb"));
    // Taken before VACUUM INTO, so writeCompactedCopy can tell whether anything was committed
    // while the copy was being made.
    const BackEndChanges changes = backEndChanges(backEnd);
    {
        // Scoped to the VACUUM alone: the progress handler is gone before the pages are written
        // back.
        EngineProgress engine(backEnd, progress, [&working] { return working; });
        try {
            backEnd.execute(QStringLiteral("VACUUM INTO ?"), {copy});
        } catch (const db::DbError& e) {
            // After a stop, the engine's interrupt shows up as this DbError, which is reported as
            // Cancelled instead of with its message.
            if (engine.stopped())
                outcome.status = MaintenanceOutcome::Status::Cancelled;
            else
                outcome.message = e.message();
            return outcome;
        }
    }
    return writeCompactedCopy(backEnd, copy, changes, progress, [](qint64 written, qint64 pages) {
        return QStringLiteral("Compactando o Banco de Dados: página %1 de %2")
            .arg(text::formatNumber(double(written), 0), text::formatNumber(double(pages), 0));
    });
}

} // namespace orv
