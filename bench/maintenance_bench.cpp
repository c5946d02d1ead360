// Backup and restore of a back-end of about 100 MB: compaction, the checked
// copy and the archive; and the single-entry extraction, the check (with the
// schema upgrade) and the rename into place.

#include "BenchMain.h"

#include "maintenance/BackupRestore.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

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
        backEnd->execute(QStringLiteral("INSERT INTO Controle (nome_escritorio) VALUES ('Escritório')"));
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
        if (orv::backUpBackEnd(*o.backEnd, o.program.path(), o.backups.path()).status != orv::MaintenanceOutcome::Status::Done) {
            state.SkipWithError("the backup failed");
            return;
        }
    }
    state.counters["backEndMB"] = double(QFileInfo(o.backEnd->path()).size()) / (1 << 20);
    state.counters["archiveMB"] =
        double(QFileInfo(orv::backupArchivePath(o.backups.path())).size()) / (1 << 20);
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Restore(benchmark::State& state)
{
    BenchOffice& o = office();
    if (!o.ready
        || orv::backUpBackEnd(*o.backEnd, o.program.path(), o.backups.path()).status != orv::MaintenanceOutcome::Status::Done) {
        state.SkipWithError("no backup to restore");
        return;
    }
    const QString archive = orv::backupArchivePath(o.backups.path());
    for (auto _ : state) {
        if (orv::restoreBackEnd(*o.backEnd, archive, o.connections, {}).status != orv::MaintenanceOutcome::Status::Done) {
            state.SkipWithError("the restore failed");
            return;
        }
    }
    state.counters["backEndMB"] = double(QFileInfo(o.backEnd->path()).size()) / (1 << 20);
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { office(); });
}
