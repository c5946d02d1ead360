// Backup and restore of a back-end of about 100 MB: compaction, the checked
// copy and the archive; and the single-entry extraction, the check (with the
// schema upgrade), the copy of the rows into a back-end of the program's own
// schema and the rename into place. Each gives its time per 100 MB of
// back-end beside its own, and beside each its floor: the least any backup
// or restore of the same back-end costs (same data, same level). And the
// time a restore takes to refuse a bomb: an archive of a few MB whose one
// entry unpacks to 4 GiB of zeros; or, honest, to 4 GiB of filler pages
// behind a real back-end's first pages.

#include "BenchMain.h"

#include "maintenance/BackupRestore.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "startup/Passwords.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <memory>

namespace {

constexpr qint64 targetBytes = qint64(100) << 20;

struct BenchOffice {
    QTemporaryDir program;
    QTemporaryDir backups;
    std::unique_ptr<orv::db::Database> backEnd;
    orv::SharedConnections connections{[this] { backEnd->close(); }, [this] { backEnd->reopen(); }};
    bool ready = false;

    BenchOffice()
    {
        const QString path = program.filePath(QStringLiteral("Orvantis_be2000.Mdb"));
        backEnd = orv::db::Database::open(path, QStringLiteral("backend"), true);
        orv::db::createSchema(*backEnd, orv::db::SchemaKind::BackEnd);
        // An office one can log into: a restore takes no other.
        const QString master = orv::hashPassword(QStringLiteral("senha-do-escritorio"), orv::PasswordCost::Minimum);
        if (master.isEmpty())
            return;
        backEnd->execute(QStringLiteral("INSERT INTO Controle (Senha, nome_escritorio) VALUES (?, 'Escritório')"),
                         {master});
        // Clients with addresses and notes: text as an office keeps it, part
        // of it random so that the archive does not shrink it unduly.
        orv::db::Database& db = *backEnd;
        int next = 1;
        while (QFileInfo(path).size() < targetBytes) {
            orv::db::Transaction t(db);
            db.execute(QStringLiteral(
                           "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ? + 19999) "
                           "INSERT INTO Clientes (Código_Cliente, Nome_Cliente, Ender_sede, Cidade_Sede, "
                           "Observações) SELECT i, 'Cliente ' || i || ' Indústria e Comércio Ltda.', "
                           "'Rua ' || (i % 997) || ', ' || i, "
                           "'São Paulo', hex(randomblob(120)) || ' Despacho publicado na revista; prazo para "
                           "cumprimento da exigência técnica formulada pelo examinador.' FROM n"),
                       {next, next});
            t.commit();
            next += 20000;
        }
        ready = true;
    }

    double backEndMB() const { return double(QFileInfo(backEnd->path()).size()) / (1 << 20); }
};

BenchOffice& office()
{
    static BenchOffice instance;
    return instance;
}

// Runs `work` once per iteration; false, with the reason told, when it
// failed. The seconds each 100 MB of back-end took go in `perHundredMB`.
template <class Work>
bool timed(benchmark::State& state, const BenchOffice& o, Work work)
{
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const orv::MaintenanceOutcome outcome = work();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (outcome.status != orv::MaintenanceOutcome::Status::Done) {
            std::cerr << outcome.message.toStdString() << std::endl;
            orv::bench::failWork(state, "the maintenance failed");
            return false;
        }
    }
    state.counters["backEndMB"] = o.backEndMB();
    state.counters["sPer100MB"] = seconds / double(state.iterations()) * 100.0 / o.backEndMB();
    return true;
}

void BM_Backup(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!o.ready) {
        orv::bench::failWork(state, "the office could not be prepared");
        return;
    }
    if (timed(state, o, [&] { return orv::backUpBackEnd(*o.backEnd, o.program.path(), o.backups.path()); }))
        state.counters["archiveMB"] = double(QFileInfo(orv::backupArchivePath(o.backups.path())).size()) / (1 << 20);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

// Whether the office has a backup to restore, made now; the benchmark
// fails, saying so, when it has none.
bool backedUp(benchmark::State& state, BenchOffice& o)
{
    if (o.ready
        && orv::backUpBackEnd(*o.backEnd, o.program.path(), o.backups.path()).status
               == orv::MaintenanceOutcome::Status::Done)
        return true;
    orv::bench::failWork(state, "no backup to restore");
    return false;
}

void BM_Restore(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!backedUp(state, o))
        return;
    const QString archive = orv::backupArchivePath(o.backups.path());
    timed(state, o, [&] { return orv::restoreBackEnd(*o.backEnd, archive, o.connections, {}); });
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

// Compaction in place of the same back-end, and the longest stretch in it
// with no report to the busy box (so none where Cancelar is heard).
void BM_Compaction(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!o.ready) {
        orv::bench::failWork(state, "the office could not be prepared");
        return;
    }
    double longest = 0;
    std::chrono::steady_clock::time_point last;
    const orv::MaintenanceProgress progress{[&](const QString&) {
                                                const auto now = std::chrono::steady_clock::now();
                                                longest = std::max(
                                                    longest, std::chrono::duration<double>(now - last).count());
                                                last = now;
                                                return true;
                                            },
                                            {}};
    if (timed(state, o, [&] {
            last = std::chrono::steady_clock::now();
            return orv::compactBackEndInPlace(*o.backEnd, progress);
        }))
        state.counters["longestSilenceMs"] = longest * 1000;
}
BENCHMARK(BM_Compaction)->Unit(benchmark::kMillisecond)->Iterations(3);

// The least any backup of the office costs, for BM_Backup to be measured
// against: the copy (VACUUM INTO), deflated by libzip at the level the
// backup's archive uses (libzip's own), and the whole archive read back:
// unpacked, and the engine's integrity check run on what came out.
bool zipOne(const QString& file, const QString& archive)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    zip_source_t* source = zip_source_file(zip, QFile::encodeName(file).constData(), 0, -1);
    if (!source || zip_file_add(zip, "temp.mdb", source, 0) < 0) {
        zip_source_free(source);
        zip_discard(zip);
        return false;
    }
    return zip_close(zip) == 0;
}

bool unzipOne(const QString& archive, const QString& file)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return false;
    zip_file_t* entry = zip_fopen_index(zip, 0, 0);
    QFile out(file);
    bool ok = entry && out.open(QIODevice::WriteOnly);
    std::vector<char> buffer(1 << 16);
    zip_int64_t n = 0;
    while (ok && (n = zip_fread(entry, buffer.data(), buffer.size())) > 0)
        ok = out.write(buffer.data(), n) == n;
    ok = ok && n == 0;
    if (entry)
        zip_fclose(entry);
    zip_discard(zip);
    return ok;
}

bool integrityOk(const QString& file)
{
    auto copy = orv::db::Database::open(file, QStringLiteral("floor-check"));
    return copy->scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok");
}

orv::MaintenanceOutcome backupFloor(BenchOffice& o)
{
    QTemporaryDir work(o.program.path() + QStringLiteral("/floor-XXXXXX"));
    const QString copy = work.filePath(QStringLiteral("temp.mdb"));
    const QString archive = o.backups.filePath(QStringLiteral("floor.zip"));
    const QString back = work.filePath(QStringLiteral("lido.mdb"));
    orv::MaintenanceOutcome outcome;
    o.backEnd->execute(QStringLiteral("VACUUM INTO ?"), {copy});
    const bool ok = zipOne(copy, archive) && unzipOne(archive, back) && integrityOk(back);
    QFile::remove(archive);
    outcome.status = ok ? orv::MaintenanceOutcome::Status::Done : orv::MaintenanceOutcome::Status::Failed;
    return outcome;
}

void BM_BackupFloor(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!o.ready) {
        orv::bench::failWork(state, "the office could not be prepared");
        return;
    }
    timed(state, o, [&] { return backupFloor(o); });
}
BENCHMARK(BM_BackupFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

// The least any restore of the office's backup costs, for BM_Restore to be
// measured against: the archive unpacked beside the back-end, the engine's
// integrity check, and the rename into place.
void BM_RestoreFloor(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!backedUp(state, o))
        return;
    const QString archive = orv::backupArchivePath(o.backups.path());
    timed(state, o, [&] {
        orv::MaintenanceOutcome outcome;
        const QString unpacked = o.backEnd->path() + QStringLiteral(".unpacked");
        bool ok = unzipOne(archive, unpacked) && integrityOk(unpacked);
        o.backEnd->close();
        ok = ok && std::rename(QFile::encodeName(unpacked).constData(), QFile::encodeName(o.backEnd->path()).constData()) == 0;
        o.backEnd->reopen();
        outcome.status = ok ? orv::MaintenanceOutcome::Status::Done : orv::MaintenanceOutcome::Status::Failed;
        return outcome;
    });
}
BENCHMARK(BM_RestoreFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

// An office of a few rows and, beside it, the archive "BackupOrvantis.zip"
// whose entry "temp.mdb" is 4 GiB, made once: of zeros; or, an honest bomb,
// the office's own back-end, its header giving 4 GiB of pages, then pages
// of filler that are not zeros.
struct BombOffice {
    QTemporaryDir program;
    QTemporaryDir backups;
    std::unique_ptr<orv::db::Database> backEnd;
    orv::SharedConnections connections{[this] { backEnd->close(); }, [this] { backEnd->reopen(); }};
    QString archive;
    QByteArray start; // the entry's first bytes; the rest is filler
    char filler = 0;
    zip_uint64_t at = 0;
    bool ready = false;

    static constexpr zip_uint64_t entryBytes = zip_uint64_t(4) << 30;

    static zip_int64_t entry(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* o = static_cast<BombOffice*>(state);
        switch (command) {
        case ZIP_SOURCE_OPEN:
            o->at = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const zip_uint64_t n = std::min(length, entryBytes - o->at);
            auto* bytes = static_cast<char*>(data);
            for (zip_uint64_t i = 0; i < n;) {
                const zip_uint64_t from = o->at + i;
                if (from < zip_uint64_t(o->start.size())) {
                    const zip_uint64_t k = std::min(n - i, zip_uint64_t(o->start.size()) - from);
                    std::memcpy(bytes + i, o->start.constData() + from, k);
                    i += k;
                } else {
                    std::memset(bytes + i, o->filler, n - i);
                    i = n;
                }
            }
            o->at += n;
            return zip_int64_t(n);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = entryBytes;
            st->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_FREE, ZIP_SOURCE_ERROR, -1);
        default:
            return 0;
        }
    }

    explicit BombOffice(bool honest)
    {
        const QString path = program.filePath(QStringLiteral("Orvantis_be2000.Mdb"));
        // Each office its own connection, whichever other is open.
        backEnd = orv::db::Database::open(
            path, honest ? QStringLiteral("honest-bomb-backend") : QStringLiteral("bomb-backend"), true);
        orv::db::createSchema(*backEnd, orv::db::SchemaKind::BackEnd);
        const QString master = orv::hashPassword(QStringLiteral("senha-do-escritorio"), orv::PasswordCost::Minimum);
        backEnd->execute(QStringLiteral("INSERT INTO Controle (Senha, nome_escritorio) VALUES (?, 'Escritório')"),
                         {master});
        if (honest) {
            const QString copy = program.filePath(QStringLiteral("copia.mdb"));
            backEnd->execute(QStringLiteral("VACUUM INTO ?"), {copy});
            QFile file(copy);
            if (!file.open(QIODevice::ReadOnly))
                return;
            start = file.readAll();
            const quint32 pages = quint32(entryBytes / 4096);
            for (int i = 0; i < 4; ++i)
                start[28 + i] = char(pages >> (24 - 8 * i));
            filler = 'Z';
        }
        archive = backups.filePath(orv::BackupArchiveName);
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!zip)
            return;
        zip_source_t* source = zip_source_function(zip, &BombOffice::entry, this);
        const zip_int64_t index = source ? zip_file_add(zip, "temp.mdb", source, 0) : -1;
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9) != 0
            || zip_close(zip) != 0) {
            zip_discard(zip);
            return;
        }
        ready = true;
    }
};

void refuseBomb(benchmark::State& state, BombOffice& o)
{
    if (!o.ready) {
        orv::bench::failWork(state, "the bomb could not be made");
        return;
    }
    for (auto _ : state) {
        const orv::MaintenanceOutcome outcome = orv::restoreBackEnd(*o.backEnd, o.archive, o.connections, {});
        if (outcome.status != orv::MaintenanceOutcome::Status::Failed) {
            orv::bench::failWork(state, "the bomb was not refused");
            return;
        }
    }
    state.counters["archiveMB"] = double(QFileInfo(o.archive).size()) / (1 << 20);
}

// Each bomb's office, and the 4 GiB it may leave, goes when its benchmark
// ends.
void BM_RestoreRefusesABomb(benchmark::State& state)
{
    BombOffice o(false);
    refuseBomb(state, o);
}
BENCHMARK(BM_RestoreRefusesABomb)->Unit(benchmark::kMillisecond)->Iterations(1);

// What an honest bomb costs: the 4 GiB it declares unpacked, then refused
// by the check of the copy.
void BM_RestoreRefusesAnHonestBomb(benchmark::State& state)
{
    BombOffice o(true);
    refuseBomb(state, o);
}
BENCHMARK(BM_RestoreRefusesAnHonestBomb)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { office(); });
}
