// The design register over an office's back-end of 20,000 designs (half of
// nature DI, half of nature 30) and 400,000 history rows: loading one
// process with its child rows, one step in the selector, one type-ahead
// key, the next-payment lookup, and including, saving (agenda recalculated)
// and deleting one.

#include "BenchMain.h"
#include "ProcessBench.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/processes/DesignRecord.h"
#include "registers/processes/History.h"

#include <QCoreApplication>

namespace {

using namespace orv::processes;

// The ids run from 1 to designs, and natureOf, pick and the fill parameters all count up to this
// same bound.
constexpr int designs = 20000; // ids 1..20000; odd ones DI, even ones 30
// This fixed day is passed as today to includeDesign and saveDesign, so the agenda worked out on
// each run starts from the same date and not from the clock.
const QDate today(2024, 4, 15);

using orv::bench::numberOf;
// Odd i gives "DI" and even i gives "30", so 7 maps to DI and 8 maps to 30; this split has to
// match the natures that fill binds.
QString natureOf(int i) { return i % 2 ? QStringLiteral("DI") : QStringLiteral("30"); }

// The back-end with its rows.
void fill(orv::db::Database& d)
{
    // The text from processRows goes in front of each insert, and the SELECTs read their rows from
    // its k; every statement binds the same three values: the design count and the two natures.
    const QString ids = orv::bench::processRows();
    const QVariantList params{designs, QStringLiteral("DI"), QStringLiteral("30")};
    // The client code 1 + i % 2000 spreads the designs over 2000 clients, so i = 4001 gives client
    // 2.
    d.execute(ids + QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, nat_número_desenho, "
                                   "Código_Cliente, data_depósito, Título) "
                                   "SELECT nat, num, key, 1 + i % 2000, '2010-08-31', 'Desenho ' || i FROM k"),
              params);
    // The index row uses the same client formula as DesenhoIndustrial, so the two tables agree on
    // each design's client.
    d.execute(ids + QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, "
                                   "Código_Cliente) SELECT key, 0, 1, 1 + i % 2000 FROM k"),
              params);
    // Each design gets one classification row and one keyword row, both '09-01', which gives every
    // load child rows to read.
    d.execute(ids + QStringLiteral("INSERT INTO ClassificDesenhos (Nat_Número_Desenho, classificação, Descrição) "
                                   "SELECT key, '09-01', 'Garrafas' FROM k"),
              params);
    d.execute(ids + QStringLiteral("INSERT INTO PchaveDesenhos (Nat_Número_Desenho, classificação) "
                                   "SELECT key, '09-01' FROM k"),
              params);
    // The history type is 0 for j = 0 and 20 + j % 8 otherwise, so j = 3 gives 23 and the types
    // run from 20 to 27.
    orv::bench::addHistoryRows(d, params, QStringLiteral("CASE WHEN j = 0 THEN 0 ELSE 20 + j % 8 END"));
}

orv::bench::ProcessBackEnd& backEnd()
{
    // A function-local static builds and fills the back-end once, on the first call; main passes
    // runBenchmarks a call to this function, so the filling can run before the benchmark bodies.
    static orv::bench::ProcessBackEnd instance(fill);
    return instance;
}

// Each benchmark keeps its own cursor i, and the shared pick advances it within the design count.
int pick(int& i) { return orv::bench::pick(i, designs); }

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
    // An argument of 0 steps to the next design, and any other value steps to the previous one.
    const orv::db::Step step = state.range(0) ? orv::db::Step::Previous : orv::db::Step::Next;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        // A missing neighbour is an error only for ids 3 to designs - 2; at the ends, for example
        // n = 1 stepping back, stepDesign may find nothing.
        if (!stepDesign(db, natureOf(n), numberOf(n), step) && n > 2 && n < designs - 1)
            state.SkipWithError("no neighbour");
    }
}
BENCHMARK(BM_StepDesign)->ArgName("previous")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One key typed into the selector: the first number of the nature from the
// text typed so far.
void BM_TypeAheadKey(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        // The first six characters of the number stand for the text typed so far.
        orv::db::Recordset list(db, designTypeAheadQuery(), {natureOf(n), numberOf(n).left(6)});
        if (list.eof())
            state.SkipWithError("nothing found");
    }
}
BENCHMARK(BM_TypeAheadKey)->Unit(benchmark::kMillisecond);

void BM_NextPayment(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        // The key is built from slices of the number: for DI, abcdefghij becomes "DI abcdefg-hij";
        // for 30, abcdefghijkl becomes "30 abcd efghij-kl".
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
    // The number is one past the filled ids, zero-padded to eight digits, so 20001 becomes
    // "00020001".
    d.number = QStringLiteral("%1").arg(designs + 1, 8, 10, QLatin1Char('0'));
    d.client = 7;
    d.type = QStringLiteral("PED");
    d.registration = QDate(2024, 3, 1);
    d.filing = QDate(2020, 3, 5);
    d.providencia = QStringLiteral("Aguardar");
    d.titulo = QStringLiteral("Garrafa");
    return d;
}

// Each iteration includes the new design, then loads and deletes it.
void BM_IncludeDelete(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    const DesignFields d = freshDesign();
    orv::bench::timeIncludeOrDelete(
        state,
        [&]() -> std::optional<LoadedDesign> {
            // On any number clash the lambda returns nullopt; otherwise it loads the new design
            // back, because deleteDesign needs the LoadedDesign.
            if (includeDesign(db, d, false, today) != NumberClash::None)
                return std::nullopt;
            return CarregaDesenho(db, d.nature, d.number);
        },
        [&](const LoadedDesign& loaded) { return deleteDesign(db, loaded); });
}
// The 0/1 argument named delete is read inside timeIncludeOrDelete.
BENCHMARK(BM_IncludeDelete)->ArgName("delete")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Saving an edited design with its agenda recalculated; the load before
// each save is not timed.
void BM_SaveRecalculate(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        // Picking, loading and editing happen with the timer paused, so only saveDesign is
        // measured.
        state.PauseTiming();
        const int n = pick(i);
        const LoadedDesign loaded = *CarregaDesenho(db, natureOf(n), numberOf(n));
        DesignFields edited = loaded.fields;
        // The observation text changes with i, so each save writes a different value.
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
    // The lambda builds the back-end before the runs.
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { backEnd(); });
}
