// Backup and restore of a back-end of about 100 MB: compaction, the checked
// copy and the archive; and the single-entry extraction, the check (with the
// schema upgrade) and the rename into place.

#include "maintenance/BackupRestore.h"
#include "platform/db/Database.h"
#include "startup/Globals.h"
#include "startup/NewOffice.h"
#include "startup/Startup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 targetBytes = qint64(100) << 20;

struct BenchOffice {
    QTemporaryDir program;
    QTemporaryDir backups;
    std::unique_ptr<orv::Globals> g;
    bool ready = false;

    BenchOffice()
    {
        orv::NewOfficeOptions options;
        options.masterPassword = QStringLiteral("mestre123");
        options.cost = orv::PasswordCost::Minimum;
        if (!orv::prepareOffice(program.path(), options).isEmpty())
            return;
        g = std::make_unique<orv::Globals>(program.path());
        if (orv::runStartup(*g, [](orv::Globals&) { return false; }) != orv::StartupResult::Ready)
            return;
        // Clients with addresses and notes: text as an office keeps it, part
        // of it random so that the archive does not shrink it unduly.
        orv::db::Database& db = *g->BackEndDatabase;
        int next = 1;
        while (QFileInfo(g->BackEndPath).size() < targetBytes) {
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
};

BenchOffice& office()
{
    static BenchOffice instance;
    return instance;
}

void BM_Backup(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!o.ready) {
        state.SkipWithError("the office could not be prepared");
        return;
    }
    for (auto _ : state) {
        if (orv::backUpBackEnd(*o.g, o.backups.path()).status != orv::MaintenanceOutcome::Status::Done) {
            state.SkipWithError("the backup failed");
            return;
        }
    }
    state.counters["backEndMB"] = double(QFileInfo(o.g->BackEndPath).size()) / (1 << 20);
    state.counters["archiveMB"] =
        double(QFileInfo(orv::backupArchivePath(o.backups.path())).size()) / (1 << 20);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Restore(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!o.ready
        || orv::backUpBackEnd(*o.g, o.backups.path()).status != orv::MaintenanceOutcome::Status::Done) {
        state.SkipWithError("no backup to restore");
        return;
    }
    const QString archive = orv::backupArchivePath(o.backups.path());
    for (auto _ : state) {
        if (orv::restoreBackEnd(*o.g, archive).status != orv::MaintenanceOutcome::Status::Done) {
            state.SkipWithError("the restore failed");
            return;
        }
    }
    state.counters["backEndMB"] = double(QFileInfo(o.g->BackEndPath).size()) / (1 << 20);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
