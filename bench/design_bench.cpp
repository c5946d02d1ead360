// The design register over an office's back-end of 20,000 designs (half of
// nature DI, half of nature 30) and 400,000 history rows: loading one
// process with its child rows, one step in the selector, the next-payment
// lookup, and including, saving (agenda recalculated) and deleting one.

#include "BenchMain.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "registers/processes/DesignRecord.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace orv::processes;

constexpr int designs = 20000; // ids 1..20000; odd ones DI, even ones 30
const QDate today(2024, 4, 15);

// The stored number and key of design `i`, as the SQL below builds them.
QString numberOf(int i)
{
    return i % 2 ? QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'))
                 : QStringLiteral("2010%1").arg(i, 7, 10, QLatin1Char('0'));
}
QString natureOf(int i) { return i % 2 ? QStringLiteral("DI") : QStringLiteral("30"); }

struct BenchBackEnd {
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;

    BenchBackEnd()
    {
        db = orv::db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), QStringLiteral("bench"), true);
        orv::db::Database& d = *db;
        orv::db::createSchema(d, orv::db::SchemaKind::BackEnd);
        orv::db::Transaction t(d);
        const QString ids = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                                           "p(i, nat, num) AS (SELECT i, CASE WHEN i % 2 THEN 'DI' ELSE '30' END, "
                                           "CASE WHEN i % 2 THEN printf('%08d', i) ELSE '2010' || printf('%07d', i) END "
                                           "FROM n), "
                                           "k(i, nat, num, key) AS (SELECT i, nat, num, nat || ' ' || CASE WHEN nat = 'DI' "
                                           "THEN substr(num, 1, 7) || '-' || substr(num, 8, 1) ELSE substr(num, 1, 4) || ' ' "
                                           "|| substr(num, 5, 6) || '-' || substr(num, 11, 1) END FROM p) ");
        d.execute(ids + QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, "
                                       "Código_Cliente, data_depósito, Título) "
                                       "SELECT nat, num, key, 1 + i % 2000, '2010-08-31', 'Desenho ' || i FROM k"),
                  {designs});
        d.execute(ids + QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, "
                                       "Código_Cliente) SELECT key, 0, 1, 1 + i % 2000 FROM k"),
                  {designs});
        d.execute(ids + QStringLiteral("INSERT INTO ClassificDesenhos (Nat_Número_Desenho, classificação, Descrição) "
                                       "SELECT key, '09-01', 'Garrafas' FROM k"),
                  {designs});
        d.execute(ids + QStringLiteral("INSERT INTO PchaveDesenhos (Nat_Número_Desenho, classificação) "
                                       "SELECT key, '09-01' FROM k"),
                  {designs});
        // Twenty history rows per design: the first ten done, the rest pending.
        d.execute(ids + QStringLiteral(", r(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM r WHERE j < 19) "
                                       "INSERT INTO Histórico (nat_patente, número_patente, nat_número_patente, Data, "
                                       "Providência, Data_Providência, Agenda, automático_manual, tipo_histórico) "
                                       "SELECT nat, num, key, '2020-01-01', 'Providência ' || j, "
                                       "date('2011-01-01', '+' || (j * 180) || ' days'), CASE WHEN j < 10 THEN 'S' "
                                       "ELSE 'N' END, 'A', CASE WHEN j = 0 THEN 0 ELSE 20 + j % 8 END FROM k, r"),
                  {designs});
        t.commit();
        d.execute(QStringLiteral("ANALYZE"));
        d.schemaChanged();
        orv::db::createProcessScratchTables(d);
    }
};

BenchBackEnd& backEnd()
{
    static BenchBackEnd instance;
    return instance;
}

int pick(int& i) { return 1 + (i++ * 7919) % designs; }

void BM_LoadDesign(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        if (!CarregaDesenho(db, natureOf(n), numberOf(n)))
            state.SkipWithError("design not found");
    }
}
BENCHMARK(BM_LoadDesign)->Unit(benchmark::kMillisecond);

// range(0): 0 next, 1 previous.
void BM_StepDesign(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    const orv::db::Step step = state.range(0) ? orv::db::Step::Previous : orv::db::Step::Next;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        if (!stepDesign(db, natureOf(n), numberOf(n), step) && n > 2 && n < designs - 1)
            state.SkipWithError("no neighbour");
    }
}
BENCHMARK(BM_StepDesign)->ArgName("previous")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NextPayment(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        const QString key = natureOf(n) == QLatin1String("DI")
            ? QStringLiteral("DI %1-%2").arg(numberOf(n).left(7), numberOf(n).mid(7))
            : QStringLiteral("30 %1 %2-%3").arg(numberOf(n).left(4), numberOf(n).mid(4, 6), numberOf(n).mid(10));
        if (!nextPayment(db, key))
            state.SkipWithError("no payment");
    }
}
BENCHMARK(BM_NextPayment)->Unit(benchmark::kMillisecond);

DesignFields freshDesign()
{
    DesignFields d;
    d.nature = QStringLiteral("DI");
    d.number = QStringLiteral("%1").arg(designs + 1, 8, 10, QLatin1Char('0'));
    d.client = 7;
    d.type = QStringLiteral("PED");
    d.registration = QDate(2024, 3, 1);
    d.filing = QDate(2020, 3, 5);
    d.providencia = QStringLiteral("Aguardar");
    d.titulo = QStringLiteral("Garrafa");
    return d;
}

// Each iteration includes the new design, then loads and deletes it; only
// range(0) is timed: 0 the include, 1 the delete.
void BM_IncludeDelete(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    const DesignFields d = freshDesign();
    const bool timeDelete = state.range(0) != 0;
    for (auto _ : state) {
        if (timeDelete)
            state.PauseTiming();
        const NumberClash clash = includeDesign(db, d, false, today);
        const std::optional<LoadedDesign> loaded = CarregaDesenho(db, d.nature, d.number);
        if (clash != NumberClash::None || !loaded) {
            if (timeDelete)
                state.ResumeTiming();
            state.SkipWithError("include failed");
            break;
        }
        if (timeDelete)
            state.ResumeTiming();
        else
            state.PauseTiming();
        const bool deleted = deleteDesign(db, *loaded);
        if (!timeDelete)
            state.ResumeTiming();
        if (!deleted) {
            state.SkipWithError("delete failed");
            break;
        }
    }
}
BENCHMARK(BM_IncludeDelete)->ArgName("delete")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Saving an edited design with its agenda recalculated; the load before
// each save is not timed.
void BM_SaveRecalculate(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int n = pick(i);
        const LoadedDesign loaded = *CarregaDesenho(db, natureOf(n), numberOf(n));
        DesignFields edited = loaded.fields;
        edited.observacoes = QStringLiteral("Revisto %1").arg(i);
        state.ResumeTiming();
        if (saveDesign(db, loaded, edited, true, false, today).result != SaveResult::Saved)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveRecalculate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { backEnd(); });
}
