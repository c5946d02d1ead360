// Finding and updating rows by criterion in a table of 100,000 rows, the
// way the registers walk their dynasets.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int rowCount = 100000;

struct BenchDatabase {
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;

    BenchDatabase()
    {
        db = orv::db::Database::open(dir.filePath(QStringLiteral("bench.mdb")), QStringLiteral("bench"), true);
        db->execute(QStringLiteral("CREATE TABLE Clientes (Código_Cliente INTEGER, Nome_Cliente TEXT COLLATE JET, "
                                   "Cidade TEXT COLLATE JET, Ativo BOOLEAN NOT NULL DEFAULT 0)"));
        db->execute(QStringLiteral("CREATE INDEX Clientes_Nome ON Clientes (Nome_Cliente)"));
        orv::db::Transaction t(*db);
        for (int i = 0; i < rowCount; ++i) {
            db->execute(QStringLiteral("INSERT INTO Clientes VALUES (?, ?, ?, ?)"),
                        {i, QStringLiteral("CLIENTE %1 AÇÃO").arg(i, 6, 10, QLatin1Char('0')),
                         i % 2 ? QStringLiteral("São Paulo") : QStringLiteral("Rio de Janeiro"), i % 3 == 0});
        }
        t.commit();
    }
};

BenchDatabase& shared()
{
    static BenchDatabase instance;
    return instance;
}

int nextCode(int& seed)
{
    seed = (seed * 7919 + 13) % rowCount;
    return seed;
}

void BM_OpenTable(benchmark::State& state)
{
    for (auto _ : state) {
        orv::db::Recordset rs(*shared().db, QStringLiteral("Clientes"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

// Equality on an unindexed number: a scan in natural order.
void BM_FindFirstByCode(benchmark::State& state)
{
    orv::db::Recordset rs(*shared().db, QStringLiteral("Clientes"));
    int seed = 1;
    for (auto _ : state) {
        const bool found = rs.findFirst(QStringLiteral("Código_Cliente = ?"), {nextCode(seed)});
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindFirstByCode)->Unit(benchmark::kMicrosecond);

// The type-ahead criterion: like with a typed prefix, case ignored.
void BM_FindFirstLikePrefix(benchmark::State& state)
{
    orv::db::Recordset rs(*shared().db, QStringLiteral("Clientes"));
    int seed = 1;
    for (auto _ : state) {
        const QString prefix = QStringLiteral("cliente %1*").arg(nextCode(seed), 6, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(rs.findFirst(QStringLiteral("Nome_Cliente like ?"), {prefix}));
    }
}
BENCHMARK(BM_FindFirstLikePrefix)->Unit(benchmark::kMicrosecond);

// Equality on an indexed text column with the JET collation.
void BM_FindFirstByIndexedName(benchmark::State& state)
{
    orv::db::Recordset rs(*shared().db, QStringLiteral("Clientes"));
    int seed = 1;
    for (auto _ : state) {
        const QString name = QStringLiteral("cliente %1 ação").arg(nextCode(seed), 6, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(rs.findFirst(QStringLiteral("Nome_Cliente = ?"), {name}));
    }
}
BENCHMARK(BM_FindFirstByIndexedName)->Unit(benchmark::kMicrosecond);

// find first, edit, set a field, update: the dynaset write cycle.
void BM_FindAndUpdate(benchmark::State& state)
{
    orv::db::Recordset rs(*shared().db, QStringLiteral("Clientes"));
    int seed = 1;
    for (auto _ : state) {
        const QString name = QStringLiteral("CLIENTE %1 AÇÃO").arg(nextCode(seed), 6, 10, QLatin1Char('0'));
        if (rs.findFirst(QStringLiteral("Nome_Cliente = ?"), {name})) {
            rs.edit();
            rs.setField(QStringLiteral("Ativo"), -1);
            rs.update();
        }
    }
}
BENCHMARK(BM_FindAndUpdate)->Unit(benchmark::kMicrosecond);

// The same write as one bound UPDATE statement.
void BM_UpdateByCriterion(benchmark::State& state)
{
    int seed = 1;
    for (auto _ : state) {
        const QString name = QStringLiteral("CLIENTE %1 AÇÃO").arg(nextCode(seed), 6, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(shared().db->execute(
            QStringLiteral("UPDATE Clientes SET Ativo = -1 WHERE Nome_Cliente = ?"), {name}));
    }
}
BENCHMARK(BM_UpdateByCriterion)->Unit(benchmark::kMicrosecond);

// A recordset over SQL text evaluates criteria row by row in its own order.
void BM_FindInQueryOrder(benchmark::State& state)
{
    orv::db::Recordset rs(*shared().db,
                          QStringLiteral("SELECT Código_Cliente, Nome_Cliente FROM Clientes ORDER BY Nome_Cliente DESC"));
    int seed = 1;
    for (auto _ : state) {
        const QString prefix = QStringLiteral("cliente %1*").arg(nextCode(seed), 6, 10, QLatin1Char('0'));
        benchmark::DoNotOptimize(rs.findFirst(QStringLiteral("Nome_Cliente like ?"), {prefix}));
    }
}
BENCHMARK(BM_FindInQueryOrder)->Unit(benchmark::kMillisecond);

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
