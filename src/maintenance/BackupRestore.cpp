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

#include <algorithm>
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

QString megabytes(qint64 bytes)
{
    return text::formatNumber(double(bytes) / (1 << 20), 1) + QStringLiteral(" MB");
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
        // A disk without second names: a full copy, with the file's access,
        // where there is room for one.
        const std::optional<qint64> free = text::freeSpaceFor(QFileInfo(backEndPath).absolutePath());
        if (free && *free < QFileInfo(backEndPath).size()) {
            why = QStringLiteral("Não há espaço em disco para guardar uma cópia do Banco de Dados atual como %1.")
                      .arg(shown(kept));
            return {};
        }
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

// The number of `count` bytes at `at`, most significant first, as the
// engine writes every number of its file.
quint32 bigEndian(const QByteArray& bytes, int at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | quint32(quint8(bytes[at + i]));
    return value;
}

// What the engine's integrity check found, in words fit to show: the rules a
// table declares that one of its rows breaks are named in Portuguese; any
// other finding (a damaged page, an index that lost a row) is the engine's
// own, the detail of a damaged file.
QString integrityFinding(const QString& engine)
{
    static const QRegularExpression check(QStringLiteral("^CHECK constraint failed in (.+)$"));
    static const QRegularExpression null(QStringLiteral("^NULL value in ([^.]+)\\.(.+)$"));
    if (const QRegularExpressionMatch m = check.match(engine); m.hasMatch())
        return QStringLiteral("um registro da tabela %1 não cumpre uma regra de verificação (CHECK) que a própria "
                              "tabela declara")
            .arg(m.captured(1));
    if (const QRegularExpressionMatch m = null.match(engine); m.hasMatch())
        return QStringLiteral("a coluna %1 da tabela %2 está vazia em um registro, e a tabela exige um valor nela")
            .arg(m.captured(2), m.captured(1));
    return engine;
}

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
    result.entrySize = qint64(st.size);
    if (st.valid & ZIP_STAT_MTIME)
        result.made = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
    // The entry's first page says whether it is a back-end, and how large
    // it is, before a byte of it is written anywhere.
    const qint64 wanted = std::min<qint64>(result.entrySize, 65536);
    QByteArray first(qsizetype(std::max<qint64>(wanted, BackEndHeaderSize)), '\0');
    zip_int64_t got = 0;
    if (zip_file_t* entry = zip_fopen_index(archive, 0, 0)) {
        while (got < wanted) {
            const zip_int64_t n = zip_fread(entry, first.data() + got, zip_uint64_t(wanted - got));
            if (n <= 0)
                break;
            got += n;
        }
        zip_fclose(entry);
    }
    first.truncate(qsizetype(got));
    QString problem = backEndHeaderProblem(first, result.entrySize);
    if (problem.isEmpty()) {
        result.pageSize = backEndPageSize(first);
        problem = result.entrySize < result.pageSize || result.entrySize % result.pageSize != 0
                      ? QStringLiteral("o seu tamanho, %1 bytes, não é um número inteiro de páginas de %2 bytes")
                            .arg(result.entrySize)
                            .arg(result.pageSize)
                      : backEndFirstPageProblem(first.left(result.pageSize));
    }
    if (!problem.isEmpty()) {
        result.problem = QStringLiteral("O arquivo %1 do backup %2 não é um Banco de Dados do Orvantis: %3.")
                             .arg(BackupEntryName, shown(archivePath), problem);
        return result;
    }
    result.sound = true;
    return result;
}

int backEndPageSize(const QByteArray& header)
{
    const quint32 stored = bigEndian(header, 16, 2);
    return int(stored == 1 ? 65536 : stored);
}

QString backEndHeaderProblem(const QByteArray& first, qint64 entrySize)
{
    static const QByteArray magic("SQLite format 3", 16); // with its closing zero
    const auto byte = [&](int at) { return quint32(quint8(first[at])); };
    if (first.size() < BackEndHeaderSize || !first.startsWith(magic))
        return QStringLiteral("ele não começa como um banco de dados");
    const quint32 pageSize = quint32(backEndPageSize(first));
    const bool powerOfTwo = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if (!powerOfTwo || byte(21) != 64 || byte(22) != 32 || byte(23) != 32 || pageSize - byte(20) < 480)
        return QStringLiteral("o cabeçalho do banco de dados está danificado");
    // The page count in the header holds only when the change counter
    // agrees with the number written beside it.
    const quint32 pages = bigEndian(first, 28, 4);
    if (pages == 0 || bigEndian(first, 24, 4) != bigEndian(first, 92, 4))
        return {};
    const qint64 headerBytes = qint64(pageSize) * qint64(pages);
    if (headerBytes != entrySize)
        return QStringLiteral("o arquivo diz ter %1 bytes descompactado, e o banco de dados dentro dele, %2")
            .arg(entrySize)
            .arg(headerBytes);
    return {};
}

QString backEndFirstPageProblem(const QByteArray& page)
{
    // The page past the file's header is the b-tree of the table list: a
    // leaf (13) or an interior page (5), its header, the places of its
    // cells, then the cells, all inside the page's usable bytes.
    const QString damaged = QStringLiteral("a primeira página, a da lista das tabelas, está danificada");
    if (page.size() < 512)
        return damaged;
    const int usable = page.size() - quint8(page[20]);
    const int type = quint8(page[BackEndHeaderSize]);
    if (type != 13 && type != 5)
        return QStringLiteral("a primeira página não é a da lista das tabelas de um banco de dados");
    const int headerEnd = BackEndHeaderSize + (type == 13 ? 8 : 12);
    const int cells = int(bigEndian(page, BackEndHeaderSize + 3, 2));
    const int contentStart = int(bigEndian(page, BackEndHeaderSize + 5, 2));
    const int content = contentStart == 0 ? 65536 : contentStart;
    const int pointersEnd = headerEnd + 2 * cells;
    if (cells == 0)
        return QStringLiteral("a lista das tabelas do banco de dados está vazia");
    if (pointersEnd > content || content > usable || quint8(page[BackEndHeaderSize + 7]) > 60)
        return damaged;
    const int freeBlock = int(bigEndian(page, BackEndHeaderSize + 1, 2));
    if (freeBlock != 0 && (freeBlock < content || freeBlock > usable - 4))
        return damaged;
    for (int i = 0; i < cells; ++i) {
        const int cell = int(bigEndian(page, headerEnd + 2 * i, 2));
        if (cell < content || cell >= usable)
            return damaged;
    }
    if (type == 5 && bigEndian(page, BackEndHeaderSize + 8, 4) < 2)
        return damaged;
    return {};
}

BackEndStreamCheck::BackEndStreamCheck(int pageSize, qint64 archiveBytes)
    : m_pageSize(std::max(pageSize, 512))
    , m_archiveBytes(std::max<qint64>(archiveBytes, 1))
{
}

QString BackEndStreamCheck::take(const char* data, qint64 size)
{
    static const QByteArray zeros(65536, '\0');
    while (size > 0) {
        const qint64 inPage = m_taken % m_pageSize;
        const qint64 n = std::min(size, m_pageSize - inPage);
        m_pageEmpty = m_pageEmpty && std::memcmp(data, zeros.constData(), size_t(n)) == 0;
        m_taken += n;
        data += n;
        size -= n;
        if (m_taken % m_pageSize != 0)
            continue;
        m_zeroRun = m_pageEmpty ? m_zeroRun + m_pageSize : 0;
        m_pageEmpty = true;
        if (m_zeroRun > ZeroRunLimit)
            return QStringLiteral("a partir do byte %1 ele tem mais de %2 seguidos de páginas só com zeros, sem "
                                  "nenhum dado, o que nenhum Banco de Dados copiado pelo programa tem")
                .arg(m_taken - m_zeroRun)
                .arg(megabytes(ZeroRunLimit));
    }
    if (m_taken >= RatioFrom && m_taken / RatioLimit > m_archiveBytes)
        return QStringLiteral("descompactado, ele já passa de %1 vezes o tamanho do arquivo de backup (%2 de um "
                              "arquivo de %3), o que nenhum banco de dados de registros reais alcança")
            .arg(RatioLimit)
            .arg(megabytes(m_taken), megabytes(m_archiveBytes));
    return {};
}

qint64 rebuiltBackEndRoom(qint64 entrySize)
{
    constexpr qint64 journal = qint64(512) << 10;
    constexpr qint64 most = std::numeric_limits<qint64>::max() / 4;
    return entrySize > most ? 2 * most : entrySize + entrySize / 2 + journal;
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
            return QStringLiteral("a verificação de integridade encontrou: %1").arg(integrityFinding(integrity));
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

MaintenanceOutcome backUpBackEnd(db::Database& live, const QString& workFolder, const QString& folder,
                                 const MaintenanceProgress& progress)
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
    try {
        const QStringList tables = tablesOf(live);
        const QString compacting = QStringLiteral("Compactando o Banco de Dados…");
        if (!progress.tell(compacting))
            return cancelled;
        {
            EngineProgress engine(live, progress, [&compacting] { return compacting; });
            try {
                live.execute(QStringLiteral("VACUUM"));
            } catch (const db::DbError&) {
                if (engine.stopped())
                    return cancelled;
                throw;
            }
        }
        // The copy grows page by page to the back-end's count.
        const qint64 pageSize = live.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        const qint64 pages = live.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
        const auto copying = [&] {
            const qint64 written = pageSize > 0 ? QFileInfo(copy).size() / pageSize : 0;
            return QStringLiteral("Copiando o Banco de Dados: página %1 de %2")
                .arg(text::formatNumber(double(std::min(written, pages)), 0), text::formatNumber(double(pages), 0));
        };
        {
            EngineProgress engine(live, progress, copying);
            try {
                live.execute(QStringLiteral("VACUUM INTO ?"), {copy});
            } catch (const db::DbError&) {
                if (engine.stopped())
                    return cancelled;
                throw;
            }
        }
        text::setOfficeFileMode(copy);
        if (!progress.tell(QStringLiteral("Verificando a cópia do Banco de Dados…")))
            return cancelled;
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
    const qint64 copyBytes = QFileInfo(copy).size();
    const auto zipped = [&](double share) {
        return progress.tell(QStringLiteral("Gravando o arquivo de backup: %1 de %2")
                                 .arg(megabytes(qint64(share * double(copyBytes))), megabytes(copyBytes)));
    };
    const int zipResult = zip::CreateZipArchive(2, written, names, false, false, work.path(),
                                                progress.report ? zip::ZipProgress(zipped) : zip::ZipProgress());
    if (zipResult == zip::ZipCancelled)
        return cancelled;
    if (zipResult != zip::ZipOk) {
        const QString message = zip::ArchiveLastMessage().trimmed();
        return failed(message.isEmpty() ? QStringLiteral("Não foi possível gravar %1.").arg(shown(archivePath))
                                        : message);
    }
    // The archive holds the whole register, the password hashes included.
    text::setOfficeFileMode(written);
    // A backup is only as good as its restore: read it back as a restore would.
    const BackupArchive check = inspectBackupArchive(written);
    if (!check.sound || check.entrySize != copyBytes)
        return failed(QStringLiteral("O arquivo de backup %1 foi gravado, mas não confere com a cópia do Banco de "
                                     "Dados. %2")
                          .arg(shown(archivePath), check.problem));
    if (!syncToDisk(written, O_RDONLY) || ::rename(native(written).constData(), native(archivePath).constData()) != 0)
        return failed(QStringLiteral("Não foi possível gravar %1: %2").arg(shown(archivePath), systemError()));
    syncToDisk(folder, O_RDONLY | O_DIRECTORY);
    return done();
}

struct Restore::State {
    db::Database& live;
    QString archivePath;
    MaintenanceProgress progress;
    BackupArchive archive;
    std::unique_ptr<text::WorkFolder> work;
    QString candidate;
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
};

Restore::Restore(db::Database& live, const QString& archivePath, const MaintenanceProgress& progress)
    : d(new State{live, archivePath, progress, {}, {}, {}, {}, {}, {}, {}, false, {}, {}})
{
}

Restore::~Restore() = default;

MaintenanceOutcome Restore::outcome() const
{
    return d->outcome;
}

QString Restore::candidatePath() const
{
    return d->candidate;
}

std::optional<OfficeChange> Restore::officeChange() const
{
    return d->change;
}

bool Restore::checkArchive()
{
    // Nothing is extracted from an archive that holds anything besides the
    // copy, or whose copy does not begin as a back-end of the size it says.
    d->archive = inspectBackupArchive(d->archivePath);
    if (!d->archive.sound)
        return d->refuse(d->archive.problem);
    // Two copies lie beside the back-end before one takes its place: the
    // entry unpacked, and the back-end rebuilt from it.
    const QString folder = QFileInfo(d->live.path()).absolutePath();
    const qint64 entry = d->archive.entrySize;
    const qint64 needed = entry > std::numeric_limits<qint64>::max() / 4 ? std::numeric_limits<qint64>::max()
                                                                        : entry + rebuiltBackEndRoom(entry);
    const std::optional<qint64> free = text::freeSpaceFor(folder);
    if (free && needed > *free)
        return d->refuse(QStringLiteral("Não há espaço em disco para restaurar o backup em %1: são necessários %2 "
                                        "(a cópia extraída do backup e o Banco de Dados refeito a partir dela) e há "
                                        "%3 livres.")
                             .arg(shown(folder), megabytes(needed), megabytes(*free)));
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
    zip::UnzipOptions options;
    options.HonorDirectories = false;
    options.onlyEntry = BackupEntryName;
    // The room was checked for both copies; no other ceiling, or an office
    // could not restore a large backup.
    options.maxExtractBytes = std::numeric_limits<std::int64_t>::max();
    qint64 told = -1;
    options.progress = [this, &told](qint64 written, qint64 total) {
        // A megabyte at a time is enough for the eye.
        if (written >> 20 == told && written < total)
            return true;
        told = written >> 20;
        return d->progress.tell(QStringLiteral("Extraindo a cópia do backup: %1 de %2")
                                    .arg(megabytes(written), megabytes(total)));
    };
    // A bomb behind a sound first page stops within its first megabytes.
    BackEndStreamCheck check(d->archive.pageSize, QFileInfo(d->archivePath).size());
    QString notBackEnd;
    options.inspect = [&check, &notBackEnd](const char* data, qint64 size) {
        notBackEnd = check.take(data, size);
        return notBackEnd;
    };
    if (!d->progress.tell(QStringLiteral("Extraindo a cópia do backup…")))
        return d->stopped();
    const int result = zip::UnzipArchive(d->archivePath, d->work->path(), options);
    if (result == zip::UnzipCancelled)
        return d->stopped();
    if (result == zip::UnzipRefused)
        return d->refuse(QStringLiteral("O arquivo %1 do backup %2 não é um Banco de Dados do Orvantis: %3.")
                             .arg(BackupEntryName, shown(d->archivePath), notBackEnd));
    if (result != zip::UnzipOk)
        return d->refuse(zip::ArchiveLastMessage().trimmed());
    d->candidate = text::findFile(d->work->path(), BackupEntryName);
    if (d->candidate.isEmpty())
        return d->refuse(QStringLiteral("O arquivo %1 não foi extraído do backup.").arg(BackupEntryName));
    return true;
}

bool Restore::verify()
{
    if (!d->progress.tell(QStringLiteral("Verificando a cópia do backup…")))
        return d->stopped();
    const int version = schemaVersionOf(d->candidate);
    if (version > db::backEndSchemaVersion())
        return d->refuse(QStringLiteral("O backup foi feito por uma versão mais nova do programa: o Banco de Dados "
                                        "dele está na versão %1, e esta versão do programa usa a versão %2.\n"
                                        "Restaure-o com a versão do programa que o fez.")
                             .arg(version)
                             .arg(db::backEndSchemaVersion()));
    const QString problem = verifyBackEndCopy(d->candidate, backEndSchemaTables(), true);
    if (!problem.isEmpty())
        return d->refuse(QStringLiteral("O arquivo %1 do backup não é um Banco de Dados do Orvantis ou está "
                                        "danificado (%2).")
                             .arg(BackupEntryName, problem));
    if (!d->progress.tell(QStringLiteral("Verificando os registros do backup…")))
        return d->stopped();
    // What is put in place is a back-end of the program's own schema, with
    // the candidate's rows; a candidate that holds more than that schema
    // (a trigger that would run at the next insert, a table, a column), or
    // a value its column cannot hold, is refused, naming it.
    d->rebuilt = d->work->filePath(QStringLiteral("restaurado.mdb"));
    try {
        d->ownSchema = std::make_unique<OwnSchemaBackEnd>(d->candidate, d->rebuilt);
        const QStringList foreign = d->ownSchema->foreignObjects();
        if (!foreign.isEmpty())
            return d->refuse(QStringLiteral("O backup contém o que o Banco de Dados do Orvantis não tem: %1.")
                                 .arg(foreign.join(QStringLiteral(", "))));
        if (!d->ownSchema->missingColumns().isEmpty())
            return d->refuse(QStringLiteral("O arquivo %1 do backup não é um Banco de Dados do Orvantis ou está "
                                            "danificado (falta %2).")
                                 .arg(BackupEntryName, d->ownSchema->missingColumns().join(QStringLiteral(", "))));
        const QStringList misfits = d->ownSchema->misfits();
        if (!misfits.isEmpty())
            return d->refuse(QStringLiteral("O backup contém valores que não cabem no Banco de Dados do Orvantis:\n"
                                            "%1.")
                                 .arg(misfits.join(QStringLiteral(";\n"))));
    } catch (const db::DbError& e) {
        return d->refuse(QStringLiteral("O arquivo %1 do backup não pôde ser lido (%2).").arg(BackupEntryName, e.message()));
    }
    // A back-end no one could log into is no restore at all; one of another
    // office replaces its name, its master password and every record.
    OfficeRow office;
    try {
        auto copy = db::Database::open(d->candidate, uniqueConnectionName("office"));
        office = officeOf(*copy);
    } catch (const db::DbError& e) {
        return d->refuse(QStringLiteral("O arquivo %1 do backup não pôde ser lido (%2).").arg(BackupEntryName, e.message()));
    }
    if (const QString problem = officeProblem(office); !problem.isEmpty())
        return d->refuse(QStringLiteral("O backup não serve para entrar no programa: %1.").arg(problem));
    QString currentOffice;
    try {
        currentOffice = officeOf(d->live).name;
    } catch (const db::DbError&) {
        // a back-end in place without its office: nothing to compare
    }
    if (office.name != currentOffice)
        d->change = OfficeChange{currentOffice, office.name, d->archive.made};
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
                                      .arg(e.message(), shown(d->keptCopy))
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
