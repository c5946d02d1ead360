// Finding and updating rows by criterion in a table of 100,000 rows, the
// way the registers walk their dynasets; and the keyed reads and steps that
// replace them, on a table of 200,000 rows.

#include "BenchMain.h"

#include "platform/db/Database.h"
#include "platform/db/KeyedAccess.h"
#include "platform/db/Recordset.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int rowCount = 100000;
constexpr int keyedRowCount = 200000;

struct BenchDatabase {
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;

    BenchDatabase()
    {
        db = orv::db::Database::open(dir.filePath(QStringLiteral("bench.mdb")), QStringLiteral("bench"), true);
        db->execute(QStringLiteral("CREATE TABLE Clientes (Código_Cliente INTEGER, Nome_Cliente TEXT COLLATE JET, "
                                   "Cidade TEXT COLLATE JET, Ativo BOOLEAN NOT NULL DEFAULT 0)"));
        db->execute(QStringLiteral("CREATE INDEX Clientes_Nome ON Clientes (Nome_Cliente)"));
        // A history-like table: wide rows, each name four times in varying
        // case (equal under JET), indexed by code and by name.
        db->execute(QStringLiteral("CREATE TABLE Histórico (Código INTEGER, Nome TEXT COLLATE JET, "
                                   "Data TEXT, Observações TEXT COLLATE JET)"));
        db->execute(QStringLiteral("CREATE UNIQUE INDEX Histórico_Código ON Histórico (Código)"));
        db->execute(QStringLiteral("CREATE INDEX Histórico_Nome ON Histórico (Nome)"));
        orv::db::Transaction t(*db);
        for (int i = 0; i < rowCount; ++i) {
            db->execute(QStringLiteral("INSERT INTO Clientes VALUES (?, ?, ?, ?)"),
                        {i, QStringLiteral("CLIENTE %1 AÇÃO").arg(i, 6, 10, QLatin1Char('0')),
                         i % 2 ? QStringLiteral("São Paulo") : QStringLiteral("Rio de Janeiro"), i % 3 == 0});
        }
        const QString notes = QStringLiteral("Despacho publicado na revista; prazo para cumprimento da exigência. ")
                                  .repeated(3);
        for (int i = 0; i < keyedRowCount; ++i) {
            QString name = QStringLiteral("Parte %1 Ação").arg((i * 7919) % (keyedRowCount / 4), 6, 10, QLatin1Char('0'));
            if (i % 2)
                name = name.toUpper();
            db->execute(QStringLiteral("INSERT INTO Histórico VALUES (?, ?, ?, ?)"),
                        {i, name, QStringLiteral("2020-01-01"), notes});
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

// The port that opens a big table to find one row.
void BM_OpenTableAndFindOne(benchmark::State& state)
{
    orv::db::Database& db = *shared().db;
    int seed = 1;
    for (auto _ : state) {
        orv::db::Recordset rs(db, QStringLiteral("Histórico"));
        benchmark::DoNotOptimize(rs.findFirst(QStringLiteral("Código = ?"), {nextCode(seed) * 2}));
        benchmark::DoNotOptimize(rs.field(1));
    }
}
BENCHMARK(BM_OpenTableAndFindOne)->Unit(benchmark::kMillisecond);

const orv::db::KeyedList& historyByName()
{
    static const orv::db::KeyedList list{QStringLiteral("Histórico"), {QStringLiteral("Nome")}, {}, {}, {}};
    return list;
}

// One row by key through the index, as a window's selection reads it.
void BM_KeyedFind(benchmark::State& state)
{
    orv::db::Database& db = *shared().db;
    int seed = 1;
    for (auto _ : state) {
        const auto row = orv::db::readRow(db, historyByName(), QStringLiteral("Código = ?"), {nextCode(seed) * 2});
        if (!row)
            state.SkipWithError("row not found");
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_KeyedFind)->Unit(benchmark::kMicrosecond);

// Next or previous in name order, through names that repeat in other case.
void keyedStep(benchmark::State& state, orv::db::Step step)
{
    orv::db::Database& db = *shared().db;
    int seed = 1;
    auto row = orv::db::readRow(db, historyByName(), QStringLiteral("Código = ?"), {nextCode(seed)});
    for (auto _ : state) {
        auto next = orv::db::stepRow(db, historyByName(), *row, step);
        if (!next) // an end of the list: start again elsewhere
            next = orv::db::readRow(db, historyByName(), QStringLiteral("Código = ?"), {nextCode(seed)});
        row = std::move(next);
    }
}

void BM_KeyedStepNext(benchmark::State& state)
{
    keyedStep(state, orv::db::Step::Next);
}
BENCHMARK(BM_KeyedStepNext)->Unit(benchmark::kMicrosecond);

void BM_KeyedStepPrevious(benchmark::State& state)
{
    keyedStep(state, orv::db::Step::Previous);
}
BENCHMARK(BM_KeyedStepPrevious)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
