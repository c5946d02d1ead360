#include "maintenance/BackupJudge.h"

#include "maintenance/EngineProgress.h"
#include "maintenance/OwnSchemaBackEnd.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/text/Dates.h"
#include "platform/text/FileNames.h"
#include "platform/zip/EntryPath.h"
#include "platform/zip/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <zip.h>

namespace orv {

namespace {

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

// The number of `count` bytes at `at`, most significant first, as the
// engine writes every number of its file.
quint32 bigEndian(const QByteArray& bytes, int at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | quint32(quint8(bytes[at + i]));
    return value;
}

// The schema version a candidate was written with; -1 when it cannot be read.
int schemaVersionOf(const QString& path)
{
    try {
        auto copy = db::Database::open(path, maintenanceConnectionName("version"));
        return copy->scalar(QStringLiteral("PRAGMA user_version")).toInt();
    } catch (const db::DbError&) {
        return -1;
    }
}

// Why the pages of a copy are not all in use: the engine's integrity check
// leaves pages no table holds unsaid when the schema has views, and a
// back-end the program copies has none (nor any free page). Empty when
// every page belongs to a table, an index or the free list.
QString pagesOfNoTable(db::Database& copy)
{
    const auto number = [&copy](const char* sql) {
        db::Statement statement(copy.nativeHandle(), QString::fromLatin1(sql));
        return statement.step() ? statement.value(0).toLongLong() : 0;
    };
    // A file that keeps maps of its pages has pages of its own besides.
    if (number("PRAGMA auto_vacuum") != 0)
        return {};
    const qint64 pages = number("PRAGMA page_count");
    const qint64 used = number("SELECT coalesce(sum(pageno), 0) FROM dbstat('main', 1)")
                        + number("PRAGMA freelist_count");
    if (used >= pages)
        return {};
    return QStringLiteral("%1 das suas %2 páginas não pertencem a nenhuma tabela, o que nenhum Banco de Dados "
                          "copiado pelo programa tem")
        .arg(text::formatNumber(double(pages - used), 0), text::formatNumber(double(pages), 0));
}

} // namespace

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString shownMegabytes(qint64 bytes)
{
    return text::formatNumber(double(bytes) / (1 << 20), 1) + QStringLiteral(" MB");
}

QString integrityFinding(const QString& engine)
{
    struct Rule {
        QRegularExpression pattern;
        QString text; // %1, %2: the pattern's first two captures
    };
    // A column's name may hold a dot; a table's never does in this schema.
    static const std::vector<Rule> rules = {
        {QRegularExpression(QStringLiteral("^CHECK constraint failed in (.+)$")),
         QStringLiteral("um registro da tabela %1 não cumpre uma regra de verificação (CHECK) que a própria "
                        "tabela declara")},
        {QRegularExpression(QStringLiteral("^NULL value in ([^.]+)\\.(.+)$")),
         QStringLiteral("a coluna %2 da tabela %1 está vazia em um registro, e a tabela exige um valor nela")},
        {QRegularExpression(QStringLiteral("^TEXT value in ([^.]+)\\.(.+)$")),
         QStringLiteral("a coluna %2 da tabela %1 tem um texto em um registro, onde só cabem números")},
        {QRegularExpression(QStringLiteral("^NUMERIC value in ([^.]+)\\.(.+)$")),
         QStringLiteral("a coluna %2 da tabela %1 tem um número guardado como número em um registro, onde só cabem "
                        "textos")},
        {QRegularExpression(QStringLiteral("^non-\\S+ value in ([^.]+)\\.(.+)$")),
         QStringLiteral("a coluna %2 da tabela %1 tem, em um registro, um valor de outro tipo que o dela")},
        {QRegularExpression(QStringLiteral("^(?:row \\d+ missing from|wrong # of entries in|non-unique entry in) "
                                           "index (\\S+)")),
         QStringLiteral("o índice %1 não confere com os registros da sua tabela (índice danificado)")},
    };
    const QString first = engine.section(u'\n', 0, 0).trimmed();
    for (const Rule& rule : rules) {
        if (const QRegularExpressionMatch m = rule.pattern.match(first); m.hasMatch())
            return QString(rule.text)
                .replace(QLatin1String("%1"), m.captured(1))
                .replace(QLatin1String("%2"), m.captured(2));
    }
    // Anything else the engine finds is in the file's own structure: its
    // pages, their lists, the trees of tables and indexes.
    return QStringLiteral("as páginas internas do arquivo estão danificadas");
}

BackupArchive inspectBackupArchive(const QString& archivePath)
{
    BackupArchive result;
    int code = 0;
    // libzip takes an empty file for an empty archive; it is no archive at all.
    zip_t* archive = QFileInfo(archivePath).size() > 0
        ? zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code)
        : nullptr;
    if (!archive) {
        result.problem = QStringLiteral("O arquivo %1 não é um arquivo zip válido ou está danificado.")
                             .arg(shownPath(archivePath));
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
                             .arg(shownPath(archivePath), BackupEntryName);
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
                             .arg(BackupEntryName, shownPath(archivePath), problem);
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

BackEndStreamCheck::BackEndStreamCheck(int pageSize)
    : m_pageSize(std::max(pageSize, 512))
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
                .arg(shownMegabytes(ZeroRunLimit));
    }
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

QString verifyBackEndCopy(const QString& path, const QStringList& expectedTables, bool upgrade,
                          const MaintenanceProgress& progress, bool* stopped)
{
    try {
        auto copy = db::Database::open(path, maintenanceConnectionName("check"));
        {
            // The checks read every page: told, and stopped, as they go.
            EngineProgress engine(*copy, progress, [] { return QStringLiteral("Verificando a cópia do backup…"); });
            try {
                const QString integrity = copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
                if (integrity != QLatin1String("ok"))
                    return QStringLiteral("a verificação de integridade encontrou: %1")
                        .arg(integrityFinding(integrity));
                if (const QString unused = pagesOfNoTable(*copy); !unused.isEmpty())
                    return unused;
            } catch (const db::DbError&) {
                if (stopped)
                    *stopped = engine.stopped();
                throw;
            }
        }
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

struct BackupJudge::State {
    QString archivePath;
    MaintenanceProgress progress;
    BackupArchive archive;
    QString candidate;
    std::unique_ptr<OwnSchemaBackEnd> ownSchema;
    QString problem;
    QStringList misfits;
    QString office;

    Verdict refuse(const QString& why)
    {
        problem = why;
        return Verdict::Refused;
    }
};

BackupJudge::BackupJudge(const QString& archivePath, const MaintenanceProgress& progress)
    : d(new State{archivePath, progress, {}, {}, {}, {}, {}, {}})
{
}

BackupJudge::~BackupJudge() = default;

const BackupArchive& BackupJudge::archive() const
{
    return d->archive;
}

QString BackupJudge::problem() const
{
    return d->problem;
}

QStringList BackupJudge::misfits() const
{
    return d->misfits;
}

QString BackupJudge::candidatePath() const
{
    return d->candidate;
}

QString BackupJudge::officeName() const
{
    return d->office;
}

std::unique_ptr<OwnSchemaBackEnd> BackupJudge::takeOwnSchema()
{
    return std::move(d->ownSchema);
}

BackupJudge::Verdict BackupJudge::checkEntry()
{
    // Nothing is extracted from an archive that holds anything besides the
    // copy, or whose copy does not begin as a back-end of the size it says.
    d->archive = inspectBackupArchive(d->archivePath);
    return d->archive.sound ? Verdict::Passed : d->refuse(d->archive.problem);
}

BackupJudge::Verdict BackupJudge::unpack(const QString& folder)
{
    zip::UnzipOptions options;
    options.HonorDirectories = false;
    options.onlyEntry = BackupEntryName;
    // The room was checked for what the entry declares, and unpacking never
    // passes that: no other ceiling, or an office could not restore a large
    // backup.
    options.maxExtractBytes = std::numeric_limits<std::int64_t>::max();
    qint64 told = -1;
    options.progress = [this, &told](qint64 written, qint64 total) {
        // A megabyte at a time is enough for the eye.
        if (written >> 20 == told && written < total)
            return true;
        told = written >> 20;
        return d->progress.tell(QStringLiteral("Extraindo a cópia do backup: %1 de %2")
                                    .arg(shownMegabytes(written), shownMegabytes(total)));
    };
    // A bomb behind a sound first page stops within its first megabytes of
    // nothing.
    BackEndStreamCheck check(d->archive.pageSize);
    QString notBackEnd;
    options.inspect = [&check, &notBackEnd](const char* data, qint64 size) {
        notBackEnd = check.take(data, size);
        return notBackEnd;
    };
    if (!d->progress.tell(QStringLiteral("Extraindo a cópia do backup…")))
        return Verdict::Cancelled;
    const int result = zip::UnzipArchive(d->archivePath, folder, options);
    if (result == zip::UnzipCancelled)
        return Verdict::Cancelled;
    if (result == zip::UnzipRefused)
        return d->refuse(QStringLiteral("O arquivo %1 do backup %2 não é um Banco de Dados do Orvantis: %3.")
                             .arg(BackupEntryName, shownPath(d->archivePath), notBackEnd));
    if (result != zip::UnzipOk)
        return d->refuse(zip::ArchiveLastMessage().trimmed());
    d->candidate = text::findFile(folder, BackupEntryName);
    if (d->candidate.isEmpty())
        return d->refuse(QStringLiteral("O arquivo %1 não foi extraído do backup.").arg(BackupEntryName));
    return Verdict::Passed;
}

BackupJudge::Verdict BackupJudge::checkCopy(const QString& rebuilt)
{
    if (!d->progress.tell(QStringLiteral("Verificando a cópia do backup…")))
        return Verdict::Cancelled;
    const int version = schemaVersionOf(d->candidate);
    if (version > db::backEndSchemaVersion())
        return d->refuse(QStringLiteral("O backup foi feito por uma versão mais nova do programa: o Banco de Dados "
                                        "dele está na versão %1, e esta versão do programa usa a versão %2.\n"
                                        "Restaure-o com a versão do programa que o fez.")
                             .arg(version)
                             .arg(db::backEndSchemaVersion()));
    bool stopped = false;
    const QString problem = verifyBackEndCopy(d->candidate, backEndSchemaTables(), true, d->progress, &stopped);
    if (stopped)
        return Verdict::Cancelled;
    if (!problem.isEmpty())
        return d->refuse(QStringLiteral("O arquivo %1 do backup não é um Banco de Dados do Orvantis ou está "
                                        "danificado (%2).")
                             .arg(BackupEntryName, problem));
    if (!d->progress.tell(QStringLiteral("Verificando os registros do backup…")))
        return Verdict::Cancelled;
    // Outlives the try: a stop is read from it once the statement it
    // interrupted has thrown.
    std::optional<EngineProgress> engine;
    // What a restore puts in place is a back-end of the program's own
    // schema, with the copy's rows; a copy that holds more than that schema
    // (a trigger that would run at the next insert, a table, a column), or
    // a value its column cannot hold, is refused, naming it.
    try {
        d->ownSchema = std::make_unique<OwnSchemaBackEnd>(d->candidate, rebuilt);
        // The look at every value reads every row: told, and stopped, as it
        // goes.
        engine.emplace(d->ownSchema->database(), d->progress,
                       [] { return QStringLiteral("Verificando os registros do backup…"); });
        const QStringList foreign = d->ownSchema->foreignObjects();
        if (!foreign.isEmpty())
            return d->refuse(QStringLiteral("O backup contém o que o Banco de Dados do Orvantis não tem: %1.")
                                 .arg(foreign.join(QStringLiteral(", "))));
        if (!d->ownSchema->missingColumns().isEmpty())
            return d->refuse(QStringLiteral("O arquivo %1 do backup não é um Banco de Dados do Orvantis ou está "
                                            "danificado (falta %2).")
                                 .arg(BackupEntryName, d->ownSchema->missingColumns().join(QStringLiteral(", "))));
        d->misfits = d->ownSchema->misfits();
        if (!d->misfits.isEmpty()) {
            d->problem = QStringLiteral("O backup contém valores que não cabem no Banco de Dados do Orvantis:\n%1.")
                             .arg(d->misfits.join(QStringLiteral(";\n")));
            return Verdict::Misfits;
        }
    } catch (const db::DbError& e) {
        if (engine && engine->stopped())
            return Verdict::Cancelled;
        return d->refuse(
            QStringLiteral("O arquivo %1 do backup não pôde ser lido (%2).").arg(BackupEntryName, e.message()));
    }
    engine.reset();
    // A back-end no one could log into is no restore at all.
    OfficeRow office;
    try {
        auto copy = db::Database::open(d->candidate, maintenanceConnectionName("office"));
        office = officeOf(*copy);
    } catch (const db::DbError& e) {
        return d->refuse(
            QStringLiteral("O arquivo %1 do backup não pôde ser lido (%2).").arg(BackupEntryName, e.message()));
    }
    if (const QString problem = officeProblem(office); !problem.isEmpty())
        return d->refuse(QStringLiteral("O backup não serve para entrar no programa: %1.").arg(problem));
    d->office = office.name;
    return Verdict::Passed;
}

} // namespace orv
