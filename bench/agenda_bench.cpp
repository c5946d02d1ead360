// The agendas' lists over an office of 20,000 processes and 200,000 history
// rows spread over ten years: the deadlines of one year and the payments of
// one year, pending only (the windows' opening lists) and all rows. Each is
// timed to its first batch of rows (what the grid shows on opening) and to
// every row (what the printed agenda reads); and as the window opens them,
// through the grid's data control. Run once on the schema as it
// is and once with an index on the deadline.

#include "BenchMain.h"

#include "agenda/Agenda.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/DataControl.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

struct BenchOffice {
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;

    explicit BenchOffice(bool deadlineIndex)
    {
        db = orv::db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")),
                                     deadlineIndex ? QStringLiteral("indexed") : QStringLiteral("plain"), true);
        orv::db::createSchema(*db, orv::db::SchemaKind::BackEnd);
        orv::db::Database& d = *db;
        orv::db::Transaction t(d);
        // 2,000 clients, and as many holder-only rows (client code 0).
        d.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                 "INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente) "
                                 "SELECT i, 0, 'Cliente ' || i FROM n UNION ALL "
                                 "SELECT 0, i, 'Titular ' || i FROM n"));
        // Patents, designs and a few contracts; one in twenty deactivated,
        // one in fifty without a client.
        d.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, processo_desativo, "
            "Código_Cliente) SELECT CASE WHEN i % 3 = 0 THEN 'DI ' ELSE 'PI ' END || printf('%07d', i), "
            "i % 3 <> 0 AND i % 97 <> 0, i % 3 = 0, i % 20 = 0, CASE WHEN i % 50 = 0 THEN 0 ELSE 1 + i % 2000 END "
            "FROM n"));
        // Ten history rows per process over 2020-2029; a third with a fee type.
        d.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999) "
            "INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, Agenda, tipo_histórico) "
            "SELECT CASE WHEN (i % 20000 + 1) % 3 = 0 THEN 'DI ' ELSE 'PI ' END || printf('%07d', i % 20000 + 1), "
            "date('2020-01-01', '+' || ((i * 7919) % 3650) || ' days'), 'Providência ' || i, "
            "CASE WHEN i % 4 = 0 THEN 'S' ELSE 'N' END, CASE i % 3 WHEN 0 THEN 0 WHEN 1 THEN 1 ELSE 3 + i % 18 END "
            "FROM n"));
        // The schema has the deadline index; the other office goes without it,
        // to show what the index is worth.
        if (!deadlineIndex)
            d.execute(QStringLiteral("DROP INDEX Histórico_Prazo"));
        t.commit();
        d.execute(QStringLiteral("ANALYZE"));
        d.schemaChanged();
    }
};

BenchOffice& office(bool indexed)
{
    static BenchOffice plain(false);
    static BenchOffice withIndex(true);
    return indexed ? withIndex : plain;
}

const QDate kFrom(2025, 1, 1);
const QDate kTo(2025, 12, 31);

orv::agenda::ListQuery listOf(int which, bool pendingOnly)
{
    if (which == 0)
        return orv::agenda::deadlinesQuery({kFrom, kTo, pendingOnly, false});
    return *orv::agenda::paymentsQuery({kFrom, kTo, pendingOnly, true, true, false});
}

void printPlans()
{
    for (bool indexed : {false, true}) {
        for (int which : {0, 1}) {
            const orv::agenda::ListQuery q = listOf(which, true);
            QSqlQuery plan = office(indexed).db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.params);
            std::fprintf(stderr, "%s, %s:\n", indexed ? "deadline index" : "schema as is",
                         which == 0 ? "deadlines" : "payments");
            while (plan.next())
                std::fprintf(stderr, "  %s\n", plan.value(3).toString().toUtf8().constData());
        }
    }
}

// range(0): 0 deadlines, 1 payments; range(1): 1 pending only; range(2):
// rows read, 0 for all; range(3): 1 with the deadline index.
void BM_AgendaList(benchmark::State& state)
{
    orv::db::Database& db = *office(state.range(3) != 0).db;
    const orv::agenda::ListQuery q = listOf(int(state.range(0)), state.range(1) != 0);
    const int limit = int(state.range(2));
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        QSqlQuery query = db.query(q.sql, q.params);
        while ((limit == 0 || rows < limit) && query.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AgendaList)
    ->ArgNames({"payments", "pending", "rows", "indexed"})
    ->ArgsProduct({{0, 1}, {1, 0}, {100, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What a window does on opening: the grid's data control opened on the
// list and its first batch read. range(0): 0 deadlines, 1 payments;
// range(1): 1 with the deadline index.
void BM_AgendaOpen(benchmark::State& state)
{
    orv::db::Database& db = *office(state.range(1) != 0).db;
    const orv::agenda::ListQuery q = listOf(int(state.range(0)), true);
    orv::ui::DataControl control;
    control.setDatabase(&db);
    control.setRecordSource(q.sql, q.params);
    for (auto _ : state) {
        control.refresh();
        benchmark::DoNotOptimize(control.fetchedCount());
    }
    state.counters["rows"] = control.fetchedCount();
}
BENCHMARK(BM_AgendaOpen)
    ->ArgNames({"payments", "indexed"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QApplication>(argc, argv, printPlans);
}
