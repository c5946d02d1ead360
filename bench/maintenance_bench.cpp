// Backup and restore of a back-end of about 100 MB: compaction, the checked
// copy and the archive; and the single-entry extraction, the check (with the
// schema upgrade), the copy of the rows into a back-end of the program's own
// schema and the rename into place. Each gives its time per 100 MB of
// back-end beside its own.

#include "BenchMain.h"

#include "maintenance/BackupRestore.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "startup/Passwords.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <iostream>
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

void BM_Restore(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!o.ready
        || orv::backUpBackEnd(*o.backEnd, o.program.path(), o.backups.path()).status
               != orv::MaintenanceOutcome::Status::Done) {
        orv::bench::failWork(state, "no backup to restore");
        return;
    }
    const QString archive = orv::backupArchivePath(o.backups.path());
    timed(state, o, [&] { return orv::restoreBackEnd(*o.backEnd, archive, o.connections, {}); });
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { office(); });
}
