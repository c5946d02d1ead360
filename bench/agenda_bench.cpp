// The agendas' lists over an office of 20,000 processes (two thirds patents,
// a tenth of them PCT, and a few certificates of addition; a third designs)
// filed 2000-2023, and 400,000 history rows: each patent's exam and
// annuities 3 to 20, each design's seven fees, dated by their windows
// (some stored a day off), and gazette and typed
// rows over 2020-2029. The deadlines and the payments of one month and of
// one year, pending only (the windows' opening lists) and all rows, timed
// to their first batch of rows (what the grid shows on opening) and to
// every row (what the printed agenda reads); and as the window opens them,
// through the grid's data control.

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

    BenchOffice()
    {
        db = orv::db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), QStringLiteral("bench"),
                                     true);
        orv::db::createSchema(*db, orv::db::SchemaKind::BackEnd);
        orv::db::Database& d = *db;
        orv::db::Transaction t(d);
        // 2,000 clients, and as many holder-only rows (client code 0).
        d.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                 "INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente) "
                                 "SELECT i, 0, 'Cliente ' || i FROM n UNION ALL "
                                 "SELECT 0, i, 'Titular ' || i FROM n"));
        // Process i is a design when i % 3 = 0, else a patent; one patent in
        // 97 is a certificate of addition to the patent before it. One in
        // twenty is deactivated, one in fifty has no client.
        d.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, processo_desativo, "
            "Código_Cliente) SELECT CASE WHEN i % 3 = 0 THEN 'DI ' WHEN i % 97 = 0 THEN 'C1 ' ELSE 'PI ' END "
            "|| printf('%07d', CASE WHEN i % 97 = 0 AND i % 3 <> 0 THEN i - 1 ELSE i END), "
            "i % 3 <> 0, i % 3 = 0, i % 20 = 0, CASE WHEN i % 50 = 0 THEN 0 ELSE 1 + i % 2000 END FROM n"));
        d.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, Código_Cliente, PCT, "
            "Data_Depósito_PCT, data_depósito) "
            "SELECT CASE WHEN i % 97 = 0 THEN 'C1' ELSE 'PI' END, printf('%07d', CASE WHEN i % 97 = 0 THEN i - 1 "
            "ELSE i END), CASE WHEN i % 97 = 0 THEN 'C1 ' ELSE 'PI ' END || printf('%07d', CASE WHEN i % 97 = 0 "
            "THEN i - 1 ELSE i END), 1 + i % 2000, i % 10 = 1, "
            "CASE WHEN i % 10 = 1 THEN date('2000-01-01', '+' || ((i * 37) % 8766) || ' days', '-200 days') END, "
            "date('2000-01-01', '+' || ((i * 37) % 8766) || ' days') FROM n WHERE i % 3 <> 0"));
        d.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, Código_Cliente, "
            "data_depósito) SELECT 'DI', printf('%07d', i), 'DI ' || printf('%07d', i), 1 + i % 2000, "
            "date('2000-01-01', '+' || ((i * 37) % 8766) || ' days') FROM n WHERE i % 3 = 0"));
        // Each patent's exam and annuities, each design's fees, dated by
        // stepping whole years and months (SQLite's arithmetic rolls a
        // short month's day over, as a stepped year's row may be);
        // every fourth process reminded at the opening.
        d.execute(QStringLiteral(
            "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 20) "
            "INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data_Providência, "
            "Providência, Agenda, tipo_histórico) "
            "SELECT p.nat_patente, p.número_patente, p.nat_número_patente, "
            "CASE WHEN k.n = 1 THEN date(base, '+3 years') WHEN p.rowid % 4 = 0 THEN date(base, '+' || (k.n - 1) "
            "|| ' years') ELSE date(base, '+' || (k.n - 1) || ' years', '+3 months') END, "
            "CASE WHEN k.n = 1 THEN 'Requerimento Exame da Patente' ELSE 'Anuidade  ' || k.n || ' entre ' || "
            "strftime('%d/%m/%Y', date(base, '+' || (k.n - 1) || ' years')) || ' e ' || "
            "strftime('%d/%m/%Y', date(base, '+' || (k.n - 1) || ' years', '+3 months')) END, "
            "CASE WHEN k.n % 4 = 0 THEN 'S' ELSE 'N' END, k.n "
            "FROM (SELECT *, CASE WHEN PCT THEN Data_Depósito_PCT ELSE data_depósito END AS base FROM Patentes) "
            "AS p JOIN k ON k.n <> 2"));
        d.execute(QStringLiteral(
            "WITH RECURSIVE k(t) AS (SELECT 21 UNION ALL SELECT t + 1 FROM k WHERE t < 27) "
            "INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data_Providência, "
            "Providência, Agenda, tipo_histórico) "
            "SELECT 'DI', d.Número_desenho, d.nat_número_desenho, "
            "date(d.data_depósito, '+' || m || ' months', CASE WHEN d.rowid % 4 = 0 THEN '+0 days' "
            "ELSE '+12 months' END, CASE WHEN d.rowid % 4 = 0 THEN '+0 days' ELSE '-1 day' END), "
            "CASE WHEN k.t < 25 THEN 'Quinquênio ' || (k.t - 19) ELSE 'Taxa de Prorrogação ' || (k.t - 24) END "
            "|| ' entre ' || strftime('%d/%m/%Y', date(d.data_depósito, '+' || m || ' months')) || ' e ' || "
            "strftime('%d/%m/%Y', date(d.data_depósito, '+' || m || ' months', '+12 months', '-1 day')), "
            "CASE WHEN k.t % 4 = 0 THEN 'S' ELSE 'N' END, k.t "
            "FROM DesenhoIndustrial AS d JOIN (SELECT t, CASE WHEN t < 25 THEN 48 + 60 * (t - 21) "
            "ELSE 108 + 60 * (t - 25) END AS m FROM k) AS k"));
        // Gazette and typed rows up to 400,000 over 2020-2029.
        const int stored = d.scalar(QStringLiteral("SELECT count(*) FROM Histórico")).toInt();
        d.execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, Agenda, "
                      "tipo_histórico) "
                      "SELECT CASE WHEN (i % 20000 + 1) % 3 = 0 THEN 'DI ' ELSE 'PI ' END || printf('%07d', i % "
                      "20000 + 1), date('2020-01-01', '+' || ((i * 7919) % 3650) || ' days'), 'Providência ' || i, "
                      "CASE WHEN i % 4 = 0 THEN 'S' ELSE 'N' END, CASE i % 2 WHEN 0 THEN 0 ELSE 40 END FROM n"),
                  {400000 - stored - 1});
        t.commit();
        d.execute(QStringLiteral("ANALYZE"));
        d.schemaChanged();
        std::fprintf(stderr, "office: %d history rows, %d patents, %d designs\n",
                     d.scalar(QStringLiteral("SELECT count(*) FROM Histórico")).toInt(),
                     d.scalar(QStringLiteral("SELECT count(*) FROM Patentes")).toInt(),
                     d.scalar(QStringLiteral("SELECT count(*) FROM DesenhoIndustrial")).toInt());
    }
};

BenchOffice& office()
{
    static BenchOffice o;
    return o;
}

// range 0: February 2028 (its 29th the last day); 1: the year 2025.
QDate fromOf(int period)
{
    return period == 0 ? QDate(2028, 2, 1) : QDate(2025, 1, 1);
}
QDate toOf(int period)
{
    return period == 0 ? QDate(2028, 2, 29) : QDate(2025, 12, 31);
}

// reading 0: the whole list in one statement (as printed, and as the grid
// read it before it read in steps); 1: in steps, as the grid reads it.
orv::agenda::ListQuery listOf(int which, bool pendingOnly, int period, int reading)
{
    const auto r = reading == 0 ? orv::agenda::ListReading::Whole : orv::agenda::ListReading::InSteps;
    if (which == 0)
        return orv::agenda::deadlinesQuery({fromOf(period), toOf(period), pendingOnly, false}, r);
    return *orv::agenda::paymentsQuery({fromOf(period), toOf(period), pendingOnly, true, true, false}, r);
}

void printPlans()
{
    for (int which : {0, 1}) {
        const orv::agenda::ListQuery q = listOf(which, true, 1, 0);
        QSqlQuery plan = office().db->query(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.params);
        std::fprintf(stderr, "%s:\n", which == 0 ? "deadlines" : "payments");
        while (plan.next())
            std::fprintf(stderr, "  %s\n", plan.value(3).toString().toUtf8().constData());
        std::fprintf(stderr, "  (%lld characters of SQL whole, %lld in steps)\n", qlonglong(q.sql.size()),
                     qlonglong(listOf(which, true, 1, 1).sql.size()));
    }
}

// range(0): 0 deadlines, 1 payments; range(1): 1 pending only; range(2):
// rows read, 0 for all; range(3): 0 a month, 1 a year; range(4): the
// reading (listOf).
void BM_AgendaList(benchmark::State& state)
{
    orv::db::Database& db = *office().db;
    const orv::agenda::ListQuery q =
        listOf(int(state.range(0)), state.range(1) != 0, int(state.range(3)), int(state.range(4)));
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
    ->ArgNames({"payments", "pending", "rows", "year", "steps"})
    ->ArgsProduct({{0, 1}, {1, 0}, {100, 0}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What a window does on opening: the grid's data control opened on the
// list and its first batch read. range(0): 0 deadlines, 1 payments;
// range(1): 0 a month, 1 a year; range(2): the reading (listOf).
void BM_AgendaOpen(benchmark::State& state)
{
    orv::db::Database& db = *office().db;
    const orv::agenda::ListQuery q = listOf(int(state.range(0)), true, int(state.range(1)), int(state.range(2)));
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
    ->ArgNames({"payments", "year", "steps"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The grid read on as the user scrolls down a year's pending deadlines,
// batch after batch as the window reads them (rowsToReadOn), until
// `range(1)` rows are read (0: every row). range(0): the reading (listOf).
void BM_AgendaScroll(benchmark::State& state)
{
    orv::db::Database& db = *office().db;
    const orv::agenda::ListQuery q = listOf(0, true, 1, int(state.range(0)));
    const int wanted = int(state.range(1));
    orv::ui::DataControl control;
    control.setDatabase(&db);
    control.setRecordSource(q.sql, q.params);
    for (auto _ : state) {
        control.refresh();
        while (control.canFetchMore() && (wanted == 0 || control.fetchedCount() < wanted))
            control.fetchMore(orv::agenda::rowsToReadOn(control.fetchedCount()));
        benchmark::DoNotOptimize(control.fetchedCount());
    }
    state.counters["rows"] = control.fetchedCount();
}
BENCHMARK(BM_AgendaScroll)
    ->ArgNames({"steps", "rows"})
    ->ArgsProduct({{0, 1}, {2048, 0}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QApplication>(argc, argv, printPlans);
}
