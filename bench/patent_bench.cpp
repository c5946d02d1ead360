// The patent register over an office's back-end of 20,000 patents (half of
// nature PI, half of nature 10) and 400,000 history rows: selecting one
// process (its record, child rows and next scheduled payment), one step in
// the selector, one type-ahead key, and including, saving (agenda
// recalculated) and deleting one.

#include "BenchMain.h"
#include "ProcessBench.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "registers/processes/PatentRecord.h"
#include "registers/processes/ProcessDates.h"

#include <QCoreApplication>

namespace {

using namespace orv::processes;

constexpr int patents = 20000; // ids 1..20000; odd ones PI, even ones 10
const QDate today(2024, 4, 15);

using orv::bench::numberOf;
QString natureOf(int i) { return i % 2 ? QStringLiteral("PI") : QStringLiteral("10"); }

// The back-end with its rows.
void fill(orv::db::Database& d)
{
    const QString ids = orv::bench::processRows();
    const QVariantList params{patents, QStringLiteral("PI"), QStringLiteral("10")};
    d.execute(ids + QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, "
                                   "Código_Cliente, Tipo_Patente, data_depósito, Título, PCT) "
                                   "SELECT nat, num, key, 1 + i % 2000, 'PED', '2010-08-31', 'Patente ' || i, 0 "
                                   "FROM k"),
              params);
    d.execute(ids + QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, "
                                   "Código_Cliente) SELECT key, 1, 0, 1 + i % 2000 FROM k"),
              params);
    d.execute(ids + QStringLiteral("INSERT INTO ClassificPatentes (Nat_Número_Patente, classificação, Descrição) "
                                   "SELECT key, 'A01B', 'Arados' FROM k"),
              params);
    d.execute(ids + QStringLiteral("INSERT INTO PchavePatentes (Nat_Número_Patente, classificação) "
                                   "SELECT key, 'A01' FROM k"),
              params);
    d.execute(ids + QStringLiteral("INSERT INTO Prioridades (número_patente, nat_patente, Data_Prioridade, "
                                   "País_Prioridade, sigla, Num_Prioridade) "
                                   "SELECT prio, nat, '2009-09-01', 'ALEMANHA', 'DE', 'DE' || i FROM k"),
              params);
    orv::bench::addHistoryRows(d, params, QStringLiteral("CASE WHEN j = 0 THEN 0 ELSE 2 + j END"));
}

orv::bench::ProcessBackEnd& backEnd()
{
    static orv::bench::ProcessBackEnd instance(fill);
    return instance;
}

int pick(int& i) { return orv::bench::pick(i, patents); }

// What the selector's validation does: the record with its child rows into
// the scratch tables, then the next scheduled payment.
void BM_SelectPatent(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        const std::optional<LoadedPatent> loaded = CarregaPatente(db, natureOf(n), numberOf(n));
        if (!loaded || !nextPayment(db, loaded->fields.key()))
            state.SkipWithError("patent or payment not found");
    }
}
BENCHMARK(BM_SelectPatent)->Unit(benchmark::kMillisecond);

// range(0): 0 next, 1 previous.
void BM_StepPatent(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    const bool forward = state.range(0) == 0;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        if (neighbourPatent(db, natureOf(n), numberOf(n), forward).isEmpty() && n > 2 && n < patents - 1)
            state.SkipWithError("no neighbour");
    }
}
BENCHMARK(BM_StepPatent)->ArgName("previous")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One key typed into the selector: the first number of the nature from the
// text typed so far.
void BM_TypeAheadKey(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        const int n = pick(i);
        orv::db::Recordset list(db, patentTypeAheadQuery(), {natureOf(n), numberOf(n).left(6)});
        if (list.eof())
            state.SkipWithError("nothing found");
    }
}
BENCHMARK(BM_TypeAheadKey)->Unit(benchmark::kMillisecond);

PatentAgenda agendaOf(const PatentFields& f)
{
    PatentAgenda agenda;
    agenda.nature = f.nature;
    agenda.number = f.number;
    agenda.examMarked = f.examMarked;
    agenda.examDate = f.dates[5];
    agenda.base = patentBaseDate(f.pct, f.pctFiling, f.dates[1]);
    agenda.today = today;
    return agenda;
}

PatentFields freshPatent()
{
    PatentFields f;
    f.nature = QStringLiteral("PI");
    f.number = QStringLiteral("ND%1").arg(patents + 1, 6, 10, QLatin1Char('0'));
    f.client = 7;
    f.examMarked = true;
    f.dates[0] = QDate(2024, 3, 1);
    f.dates[1] = QDate(2020, 3, 5);
    f.dates[5] = QDate(2023, 3, 5);
    f.providencia = QStringLiteral("Aguardar");
    f.titulo = QStringLiteral("Arado");
    return f;
}

// Each iteration includes the new patent, then reads and deletes it.
void BM_IncludeDelete(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    const PatentFields f = freshPatent();
    RegistrationEntry registration;
    registration.nature = f.nature;
    registration.number = f.number;
    registration.today = today;
    orv::bench::timeIncludeOrDelete(
        state,
        [&]() -> std::optional<LoadedPatent> {
            if (includePatent(db, f, registration, agendaOf(f)) != NumberCheck::Free)
                return std::nullopt;
            return readPatent(db, f.nature, f.number);
        },
        [&](const LoadedPatent& loaded) { return deletePatent(db, loaded); });
}
BENCHMARK(BM_IncludeDelete)->ArgName("delete")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Saving an edited patent with its agenda recalculated; the load before
// each save is not timed.
void BM_SaveRecalculate(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int n = pick(i);
        const LoadedPatent loaded = *CarregaPatente(db, natureOf(n), numberOf(n));
        PatentFields edited = loaded.fields;
        edited.observacoes = QStringLiteral("Revisto %1").arg(i);
        state.ResumeTiming();
        if (savePatent(db, loaded, edited, agendaOf(edited)).result != PatentSaveResult::Saved)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveRecalculate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] { backEnd(); });
}
