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
    orv::db::Database& db = *shared().db;
    for (auto _ : state) {
        orv::db::Recordset rs(db, QStringLiteral("Clientes"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

// Walking every row, as the deletes and the gazette application do.
void BM_WalkAllRows(benchmark::State& state)
{
    orv::db::Recordset rs(*shared().db, QStringLiteral("Clientes"));
    for (auto _ : state) {
        int active = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            active += rs.field(3).toInt();
        benchmark::DoNotOptimize(active);
    }
}
BENCHMARK(BM_WalkAllRows)->Unit(benchmark::kMillisecond);

// Repeated findFirst on one recordset, each with the next code's value.
template <typename MakeValue>
void findLoop(benchmark::State& state, const QString& source, const QString& criterion, MakeValue makeValue)
{
    orv::db::Recordset rs(*shared().db, source);
    int seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(rs.findFirst(criterion, {makeValue(nextCode(seed))}));
}

QString name(int code, const char* form)
{
    return QString::fromUtf8(form).arg(code, 6, 10, QLatin1Char('0'));
}

// Equality on an unindexed number: a scan in natural order.
void BM_FindFirstByCode(benchmark::State& state)
{
    findLoop(state, QStringLiteral("Clientes"), QStringLiteral("Código_Cliente = ?"), [](int c) { return QVariant(c); });
}
BENCHMARK(BM_FindFirstByCode)->Unit(benchmark::kMicrosecond);

// The type-ahead criterion: like with a typed prefix, case ignored.
void BM_FindFirstLikePrefix(benchmark::State& state)
{
    findLoop(state, QStringLiteral("Clientes"), QStringLiteral("Nome_Cliente like ?"),
             [](int c) { return QVariant(name(c, "cliente %1*")); });
}
BENCHMARK(BM_FindFirstLikePrefix)->Unit(benchmark::kMicrosecond);

// Equality on an indexed text column with the JET collation.
void BM_FindFirstByIndexedName(benchmark::State& state)
{
    findLoop(state, QStringLiteral("Clientes"), QStringLiteral("Nome_Cliente = ?"),
             [](int c) { return QVariant(name(c, "cliente %1 ação")); });
}
BENCHMARK(BM_FindFirstByIndexedName)->Unit(benchmark::kMicrosecond);

// find first, edit, set a field, update: the dynaset write cycle.
void BM_FindAndUpdate(benchmark::State& state)
{
    orv::db::Recordset rs(*shared().db, QStringLiteral("Clientes"));
    int seed = 1;
    for (auto _ : state) {
        if (rs.findFirst(QStringLiteral("Nome_Cliente = ?"), {name(nextCode(seed), "CLIENTE %1 AÇÃO")})) {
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
    orv::db::Database& db = *shared().db;
    int seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.execute(QStringLiteral("UPDATE Clientes SET Ativo = -1 WHERE Nome_Cliente = ?"),
                                            {name(nextCode(seed), "CLIENTE %1 AÇÃO")}));
    }
}
BENCHMARK(BM_UpdateByCriterion)->Unit(benchmark::kMicrosecond);

// A recordset over SQL text evaluates criteria row by row in its own order.
void BM_FindInQueryOrder(benchmark::State& state)
{
    findLoop(state, QStringLiteral("SELECT Código_Cliente, Nome_Cliente FROM Clientes ORDER BY Nome_Cliente DESC"),
             QStringLiteral("Nome_Cliente like ?"), [](int c) { return QVariant(name(c, "cliente %1*")); });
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
