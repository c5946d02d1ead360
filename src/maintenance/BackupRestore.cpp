#include "maintenance/BackupRestore.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/text/FileNames.h"
#include "platform/text/OfficeFiles.h"
#include "platform/zip/EntryPath.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zip.h>

namespace orv {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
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

QString uniqueConnectionName(const char* purpose)
{
    return QStringLiteral("maintenance-%1-%2")
        .arg(QString::fromLatin1(purpose), QUuid::createUuid().toString(QUuid::WithoutBraces));
}

QStringList tablesOf(db::Database& database)
{
    QStringList tables;
    QSqlQuery q = database.query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"));
    while (q.next())
        tables << q.value(0).toString();
    return tables;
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
        auto old = db::Database::open(backEndPath, uniqueConnectionName("settle"));
        old->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        const bool cleared = !QFileInfo::exists(journal) || QFile::remove(journal);
        old->execute(QStringLiteral("ROLLBACK"));
        if (!cleared) {
            why = QStringLiteral("Não foi possível apagar o arquivo %1, de uma gravação interrompida.")
                      .arg(shown(journal));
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
                  .arg(shown(log));
        return false;
    }
    return true;
}

// The office a back-end holds: its one `Controle` row.
struct OfficeRow {
    bool found = false;
    QString passwordHash;
    QString name;
};

OfficeRow officeOf(db::Database& database)
{
    OfficeRow office;
    QSqlQuery q = database.query(QStringLiteral("SELECT Senha, nome_escritorio FROM Controle ORDER BY rowid LIMIT 1"));
    if (q.next()) {
        office.found = true;
        office.passwordHash = q.value(0).toString();
        office.name = q.value(1).toString();
    }
    return office;
}

// Why a candidate no one could log into is refused; empty when it has the
// master password.
QString officeProblem(const OfficeRow& office)
{
    if (!office.found)
        return QStringLiteral("a tabela Controle não tem o registro do escritório");
    if (office.passwordHash.trimmed().isEmpty())
        return QStringLiteral("a tabela Controle não tem a senha master do escritório");
    return {};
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
        // A disk without second names: a full copy, with the file's access.
        if (!QFileInfo::exists(kept) && QFile::copy(backEndPath, kept)) {
            takeAccessOf(backEndPath, kept);
            if (syncToDisk(kept, O_RDONLY))
                return kept;
            QFile::remove(kept);
        }
        why = QStringLiteral("Não foi possível guardar o Banco de Dados atual como %1: %2")
                  .arg(shown(kept), systemError());
        return {};
    }
    why = QStringLiteral("Não foi possível guardar o Banco de Dados atual como %1.").arg(shown(kept));
    return {};
}

// A name of the program's own schema inside SQL text (names cannot be bound).
QString quotedName(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QStringList column(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    db::Statement statement(database.nativeHandle(), sql);
    statement.bindAll(params);
    QStringList values;
    while (statement.step())
        values << statement.value(0).toString();
    return values;
}

void run(db::Database& database, const QString& sql, const QVariantList& params = {})
{
    db::Statement statement(database.nativeHandle(), sql);
    statement.bindAll(params);
    while (statement.step()) {
    }
}

// The schema a candidate is read through.
const QString Candidate = QStringLiteral("candidato");

// What a schema object is called in a message.
QString describedObject(const QString& type, const QString& name, const QString& sql)
{
    if (type == QLatin1String("table"))
        return sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive)
                   ? QStringLiteral("a tabela virtual %1").arg(name)
                   : QStringLiteral("a tabela %1").arg(name);
    if (type == QLatin1String("index"))
        return QStringLiteral("o índice %1").arg(name);
    if (type == QLatin1String("view"))
        return QStringLiteral("a consulta %1").arg(name);
    if (type == QLatin1String("trigger"))
        return QStringLiteral("o gatilho %1").arg(name);
    return QStringLiteral("o objeto %1").arg(name);
}

// A new back-end built from the program's own schema, with a candidate's
// file attached: what the candidate holds that the schema lacks, and then
// the candidate's rows copied into it. Nothing of the candidate's schema (a
// trigger, a view, an index, a column's definition) reaches the back-end.
class OwnSchemaBackEnd {
public:
    // Throws db::DbError.
    OwnSchemaBackEnd(const QString& candidate, const QString& target)
        : m_database(db::Database::open(target, uniqueConnectionName("rebuild"), true))
    {
        db::createSchema(*m_database, db::SchemaKind::BackEnd);
        run(*m_database, QStringLiteral("ATTACH DATABASE ? AS candidato"), {candidate});
    }
    ~OwnSchemaBackEnd()
    {
        try {
            run(*m_database, QStringLiteral("DETACH DATABASE candidato"));
        } catch (const db::DbError&) {
            // closing the connection lets it go as well
        }
    }
    OwnSchemaBackEnd(const OwnSchemaBackEnd&) = delete;
    OwnSchemaBackEnd& operator=(const OwnSchemaBackEnd&) = delete;

    // Every table, column, index, view and trigger of the candidate that the
    // schema lacks, in words fit to show. Objects the engine keeps for
    // itself (sqlite_…) are not the schema's and are never copied.
    QStringList foreignObjects()
    {
        QStringList foreign;
        const QString listed = QStringLiteral(
            "SELECT type, name, coalesce(sql, '') FROM %1.sqlite_schema "
            "WHERE substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid");
        db::Statement own(m_database->nativeHandle(), listed.arg(QStringLiteral("main")));
        QSet<QString> ownObjects;
        while (own.step())
            ownObjects.insert(own.value(0).toString() + u' ' + own.value(1).toString().toCaseFolded());
        db::Statement theirs(m_database->nativeHandle(), listed.arg(Candidate));
        while (theirs.step()) {
            const QString type = theirs.value(0).toString();
            const QString name = theirs.value(1).toString();
            const QString sql = theirs.value(2).toString();
            const bool virtualTable = sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
            if (virtualTable || !ownObjects.contains(type + u' ' + name.toCaseFolded())) {
                foreign << describedObject(type, name, sql);
                continue;
            }
            if (type != QLatin1String("table"))
                continue;
            QSet<QString> ownColumns;
            for (const QString& c : columnsOf(QStringLiteral("main"), name))
                ownColumns.insert(c.toCaseFolded());
            QSet<QString> theirColumns;
            for (const QString& c : columnsOf(Candidate, name)) {
                theirColumns.insert(c.toCaseFolded());
                if (!ownColumns.contains(c.toCaseFolded()))
                    foreign << QStringLiteral("a coluna %1 da tabela %2").arg(c, name);
            }
            for (const QString& c : columnsOf(QStringLiteral("main"), name)) {
                if (!theirColumns.contains(c.toCaseFolded()))
                    m_missing << QStringLiteral("a coluna %1 da tabela %2").arg(c, name);
            }
        }
        return foreign;
    }
    // Columns of the schema the candidate lacks (found by foreignObjects).
    QStringList missingColumns() const { return m_missing; }

    // Copies every row of the schema's tables, in their natural order and
    // with their row ids, and the running numbers already given, so no key
    // is given twice. The seed rows of the schema make way for the
    // candidate's. Throws db::DbError, having copied nothing.
    void copyRows()
    {
        const QStringList tables = column(*m_database, QStringLiteral(
            "SELECT name FROM main.sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
            "ORDER BY rowid"));
        db::Transaction transaction(*m_database);
        const bool sequences = !column(*m_database, QStringLiteral(
            "SELECT name FROM main.sqlite_schema WHERE name = 'sqlite_sequence'")).isEmpty();
        if (sequences)
            run(*m_database, QStringLiteral("DELETE FROM main.sqlite_sequence"));
        for (const QString& table : tables) {
            QStringList columns;
            for (const QString& c : columnsOf(QStringLiteral("main"), table))
                columns << quotedName(c);
            const QString list = QStringLiteral("rowid, ") + columns.join(QStringLiteral(", "));
            run(*m_database, QStringLiteral("DELETE FROM main.%1").arg(quotedName(table)));
            run(*m_database, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM candidato.%1 ORDER BY rowid")
                                 .arg(quotedName(table), list));
        }
        const bool theirSequences = !column(*m_database, QStringLiteral(
            "SELECT name FROM candidato.sqlite_schema WHERE name = 'sqlite_sequence'")).isEmpty();
        if (sequences && theirSequences) {
            // A number given once, its row since deleted, stays given.
            run(*m_database, QStringLiteral(
                "INSERT INTO main.sqlite_sequence (name, seq) "
                "SELECT c.name, c.seq FROM candidato.sqlite_sequence c "
                "WHERE c.name IN (SELECT name FROM main.sqlite_schema WHERE type = 'table') "
                "AND c.name NOT IN (SELECT name FROM main.sqlite_sequence)"));
            run(*m_database, QStringLiteral(
                "UPDATE main.sqlite_sequence SET seq = max(seq, (SELECT max(c.seq) FROM candidato.sqlite_sequence c "
                "WHERE c.name = main.sqlite_sequence.name)) "
                "WHERE name IN (SELECT name FROM candidato.sqlite_sequence)"));
        }
        transaction.commit();
    }

private:
    QStringList columnsOf(const QString& schema, const QString& table)
    {
        return column(*m_database, QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                      {table, schema});
    }

    std::unique_ptr<db::Database> m_database;
    QStringList m_missing;
};

// The schema version a candidate was written with; -1 when it cannot be read.
int schemaVersionOf(const QString& path)
{
    try {
        auto copy = db::Database::open(path, uniqueConnectionName("version"));
        return copy->scalar(QStringLiteral("PRAGMA user_version")).toInt();
    } catch (const db::DbError&) {
        return -1;
    }
}

} // namespace

QString backupArchivePath(const QString& folder)
{
    const QString found = text::findFile(folder, BackupArchiveName);
    return found.isEmpty() ? QDir(folder).filePath(BackupArchiveName) : found;
}

BackupArchive inspectBackupArchive(const QString& archivePath)
{
    BackupArchive result;
    int code = 0;
    // libzip takes an empty file for an empty archive; it is no archive at all.
    zip_t* archive = QFileInfo(archivePath).size() > 0
        ? zip_open(native(archivePath).constData(), ZIP_RDONLY, &code)
        : nullptr;
    if (!archive) {
        result.problem = QStringLiteral("O arquivo %1 não é um arquivo zip válido ou está danificado.")
                             .arg(shown(archivePath));
        return result;
    }
    const auto closeArchive = qScopeGuard([archive] { zip_discard(archive); });
    zip_stat_t st;
    zip_stat_init(&st);
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    const bool single = zip_get_num_entries(archive, 0) == 1 && zip_stat_index(archive, 0, 0, &st) == 0
                        && (st.valid & ZIP_STAT_NAME) && (st.valid & ZIP_STAT_SIZE)
                        && zip_file_get_external_attributes(archive, 0, 0, &system, &attributes) == 0;
    const bool plain = single && !zip::isLinkEntry(attributes)
                       && (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE);
    if (!plain || QString::fromUtf8(st.name).compare(BackupEntryName, Qt::CaseInsensitive) != 0) {
        result.problem = QStringLiteral("O arquivo %1 não é um backup do Orvantis: ele deve conter somente o "
                                        "arquivo %2.")
                             .arg(shown(archivePath), BackupEntryName);
        return result;
    }
    result.sound = true;
    result.entrySize = qint64(st.size);
    if (st.valid & ZIP_STAT_MTIME)
        result.made = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
    return result;
}

QStringList backEndSchemaTables()
{
    static const QRegularExpression createTable(
        QStringLiteral(R"(CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?"?([^\s("]+))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    const QString script = db::schemaScript(db::SchemaKind::BackEnd);
    for (auto it = createTable.globalMatch(script); it.hasNext();)
        tables << it.next().captured(1);
    tables.removeDuplicates();
    return tables;
}

QString verifyBackEndCopy(const QString& path, const QStringList& expectedTables, bool upgrade)
{
    try {
        auto copy = db::Database::open(path, uniqueConnectionName("check"));
        const QString integrity = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok"))
            return QStringLiteral("a verificação de integridade encontrou: %1").arg(integrity);
        const auto missingTables = [&] {
            QStringList missing;
            for (const QString& table : expectedTables) {
                if (!copy->tableExists(table))
                    missing << table;
            }
            return missing.isEmpty() ? QString()
                                     : QStringLiteral("faltam as tabelas %1").arg(missing.join(QStringLiteral(", ")));
        };
        if (upgrade) {
            try {
                db::upgradeSchema(*copy);
            } catch (const db::DbError& e) {
                // An upgrade stops at the first table it lacks, in the
                // engine's words; the tables missing say more.
                const QString missing = missingTables();
                return missing.isEmpty() ? e.message() : missing;
            }
        }
        return missingTables();
    } catch (const db::DbError& e) {
        return e.message();
    }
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

MaintenanceOutcome backUpBackEnd(db::Database& live, const QString& workFolder, const QString& folder)
{
    MaintenanceHold hold(live.path());
    if (!hold.held())
        return hold.refusal();
    const text::OfficeUmask officeOnly;
    // What an earlier backup that stopped midway left: no other is running.
    text::removeLeftoverWorkFolders(workFolder);
    text::removeLeftoverWorkFolders(folder);
    // Private to this program and removed with everything in it, whatever
    // way the backup ends.
    const text::WorkFolder work(workFolder, text::BackupWorkFolderPrefix);
    if (!work.isValid())
        return failed(
            QStringLiteral("Não foi possível criar a pasta temporária do backup: %1").arg(work.errorString()));
    const QString copy = work.filePath(BackupEntryName);
    try {
        const QStringList tables = tablesOf(live);
        live.execute(QStringLiteral("VACUUM"));
        live.execute(QStringLiteral("VACUUM INTO ?"), {copy});
        text::setOfficeFileMode(copy);
        const QString problem = verifyBackEndCopy(copy, tables, false);
        if (!problem.isEmpty())
            return failed(QStringLiteral("A cópia do Banco de Dados não passou na verificação (%1).\n"
                                         "O backup não foi feito.")
                              .arg(problem));
    } catch (const db::DbError& e) {
        return failed(QStringLiteral("Não foi possível copiar o Banco de Dados: %1\nO backup não foi feito.")
                          .arg(e.message()));
    }

    // A new archive, written in a work folder beside the old one and renamed
    // over it: what a backup that stops midway leaves is that marked folder,
    // never a file among the user's own copies.
    const QString archivePath = backupArchivePath(folder);
    const text::WorkFolder archiveWork(folder, text::BackupWorkFolderPrefix);
    if (!archiveWork.isValid())
        return failed(QStringLiteral("Não foi possível gravar na pasta %1: %2")
                          .arg(shown(folder), archiveWork.errorString()));
    const QString written = archiveWork.filePath(BackupArchiveName);
    zip::ZipNameList names;
    names[1] = BackupEntryName;
    if (zip::CreateZipArchive(2, written, names, false, false, work.path()) != zip::ZipOk) {
        const QString message = zip::ArchiveLastMessage().trimmed();
        return failed(message.isEmpty() ? QStringLiteral("Não foi possível gravar %1.").arg(shown(archivePath))
                                        : message);
    }
    // The archive holds the whole register, the password hashes included.
    text::setOfficeFileMode(written);
    // A backup is only as good as its restore: read it back as a restore would.
    const BackupArchive check = inspectBackupArchive(written);
    if (!check.sound || check.entrySize != QFileInfo(copy).size())
        return failed(QStringLiteral("O arquivo de backup %1 foi gravado, mas não confere com a cópia do Banco de "
                                     "Dados. %2")
                          .arg(shown(archivePath), check.problem));
    if (!syncToDisk(written, O_RDONLY) || ::rename(native(written).constData(), native(archivePath).constData()) != 0)
        return failed(QStringLiteral("Não foi possível gravar %1: %2").arg(shown(archivePath), systemError()));
    syncToDisk(folder, O_RDONLY | O_DIRECTORY);
    return done();
}

MaintenanceOutcome restoreBackEnd(db::Database& live, const QString& archivePath,
                                  const SharedConnections& connections, const ConfirmOfficeChange& confirm)
{
    const QString backEndPath = live.path();
    MaintenanceHold hold(backEndPath);
    if (!hold.held())
        return hold.refusal();
    const QString kept = QStringLiteral("\nNada foi restaurado; o Banco de Dados atual foi mantido.");
    const text::OfficeUmask officeOnly;
    text::removeLeftoverWorkFolders(QFileInfo(archivePath).absolutePath());

    // Nothing is extracted from an archive that holds anything besides the copy.
    const BackupArchive archive = inspectBackupArchive(archivePath);
    if (!archive.sound)
        return failed(archive.problem + kept);

    // Beside the back-end, so that the copy takes its place by a rename on
    // the same disk; private to this program, and removed with what is left
    // in it however the restore ends.
    const QFileInfo backEnd(backEndPath);
    const text::WorkFolder work(backEnd.absolutePath(), text::RestoreWorkFolderPrefix);
    if (!work.isValid())
        return failed(QStringLiteral("Não foi possível criar a pasta temporária da restauração junto ao Banco de "
                                     "Dados: %1")
                          .arg(work.errorString())
                      + kept);
    zip::UnzipOptions options;
    options.HonorDirectories = false;
    options.onlyEntry = BackupEntryName;
    // The room is checked against the free space on the back-end's disk;
    // no other ceiling, or an office could not restore a large backup.
    options.maxExtractBytes = std::numeric_limits<std::int64_t>::max();
    if (zip::UnzipArchive(archivePath, work.path(), options) != zip::UnzipOk)
        return failed(zip::ArchiveLastMessage().trimmed() + kept);
    const QString candidate = text::findFile(work.path(), BackupEntryName);
    if (candidate.isEmpty())
        return failed(QStringLiteral("O arquivo %1 não foi extraído do backup.").arg(BackupEntryName) + kept);
    const int version = schemaVersionOf(candidate);
    if (version > db::backEndSchemaVersion())
        return failed(QStringLiteral("O backup foi feito por uma versão mais nova do programa: o Banco de Dados dele "
                                     "está na versão %1, e esta versão do programa usa a versão %2.\nRestaure-o "
                                     "com a versão do programa que o fez.")
                          .arg(version)
                          .arg(db::backEndSchemaVersion())
                      + kept);
    const QString problem = verifyBackEndCopy(candidate, backEndSchemaTables(), true);
    if (!problem.isEmpty())
        return failed(QStringLiteral("O arquivo %1 do backup não é um Banco de Dados do Orvantis ou está danificado "
                                     "(%2).")
                          .arg(BackupEntryName, problem)
                      + kept);
    // What is put in place is a back-end of the program's own schema, with
    // the candidate's rows; a candidate that holds more than that schema
    // (a trigger that would run at the next insert, a table, a column) is
    // refused, naming it.
    const QString rebuilt = work.filePath(QStringLiteral("restaurado.mdb"));
    std::optional<OwnSchemaBackEnd> ownSchema;
    try {
        ownSchema.emplace(candidate, rebuilt);
        const QStringList foreign = ownSchema->foreignObjects();
        if (!foreign.isEmpty())
            return failed(QStringLiteral("O backup contém o que o Banco de Dados do Orvantis não tem: %1.")
                              .arg(foreign.join(QStringLiteral(", ")))
                          + kept);
        if (!ownSchema->missingColumns().isEmpty())
            return failed(QStringLiteral("O arquivo %1 do backup não é um Banco de Dados do Orvantis ou está "
                                         "danificado (falta %2).")
                              .arg(BackupEntryName, ownSchema->missingColumns().join(QStringLiteral(", ")))
                          + kept);
    } catch (const db::DbError& e) {
        return failed(QStringLiteral("O arquivo %1 do backup não pôde ser lido (%2).").arg(BackupEntryName, e.message())
                      + kept);
    }
    // A back-end no one could log into is no restore at all; one of another
    // office replaces its name, its master password and every record.
    OfficeRow office;
    try {
        auto copy = db::Database::open(candidate, uniqueConnectionName("office"));
        office = officeOf(*copy);
    } catch (const db::DbError& e) {
        return failed(QStringLiteral("O arquivo %1 do backup não pôde ser lido (%2).").arg(BackupEntryName, e.message())
                      + kept);
    }
    if (const QString problem = officeProblem(office); !problem.isEmpty())
        return failed(QStringLiteral("O backup não serve para entrar no programa: %1.").arg(problem) + kept);
    QString currentOffice;
    try {
        currentOffice = officeOf(live).name;
    } catch (const db::DbError&) {
        // a back-end in place without its office: nothing to compare
    }
    if (office.name != currentOffice) {
        if (!confirm || !confirm({currentOffice, office.name, archive.made})) {
            MaintenanceOutcome cancelled;
            cancelled.status = MaintenanceOutcome::Status::Cancelled;
            return cancelled;
        }
    }
    try {
        ownSchema->copyRows();
    } catch (const db::DbError& e) {
        return failed(QStringLiteral("Não foi possível copiar os registros do backup: %1").arg(e.message()) + kept);
    }
    ownSchema.reset();
    takeAccessOf(backEndPath, rebuilt);
    if (!syncToDisk(rebuilt, O_RDONLY))
        return failed(QStringLiteral("Não foi possível gravar a cópia restaurada no disco: %1").arg(systemError())
                      + kept);

    connections.close();
    QString why;
    QString keptCopy;
    bool replaced = settleJournal(backEndPath, why);
    if (replaced) {
        keptCopy = keepReplacedBackEnd(backEndPath, why);
        replaced = !keptCopy.isEmpty();
    }
    if (replaced && ::rename(native(rebuilt).constData(), native(backEndPath).constData()) != 0) {
        why = systemError();
        replaced = false;
        QFile::remove(keptCopy);
        keptCopy.clear();
    }
    if (replaced)
        syncToDisk(backEnd.absolutePath(), O_RDONLY | O_DIRECTORY);
    try {
        connections.reopen();
    } catch (const db::DbError& e) {
        return failed((replaced ? QStringLiteral("O Banco de Dados foi restaurado, mas não pôde ser aberto: %1\n"
                                                 "O Banco de Dados anterior foi guardado como %2.\n")
                                      .arg(e.message(), shown(keptCopy))
                                : QStringLiteral("O Banco de Dados não pôde ser aberto novamente: %1\n")
                                      .arg(e.message()))
                      + QStringLiteral("Feche o programa e abra-o novamente."));
    }
    if (!replaced)
        return failed(QStringLiteral("Não foi possível pôr a cópia no lugar do Banco de Dados: %1").arg(why)
                      + kept);
    MaintenanceOutcome outcome = done();
    outcome.kept = keptCopy;
    return outcome;
}

} // namespace orv
