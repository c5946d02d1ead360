// Agenda generation and the history of one process over an office's
// back-end of 20,000 patents, 20,000 designs and 400,000 history rows.

#include "BenchMain.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "registers/processes/History.h"
#include "registers/processes/ProcessNumbers.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orv::processes;

// Each serial from 0 to 19999 yields one patent and one design, so 40,000 processes; with 10
// history rows each that makes the 400,000.
constexpr int processesPerRegister = 20000;
constexpr int historyRowsPerProcess = 10; // 400,000 in all
const QDate today(2024, 4, 15);

// The valid eight-character number of a serial.
QString numberOf(int serial)
{
    // The serial is zero-padded to seven digits (serial 42 gives "0000042"), then each check digit
    // '0' to '9' is appended in turn, and the first one for which calc_check_digit returns 0 is
    // kept.
    const QString digits = QStringLiteral("%1").arg(serial, 7, 10, QLatin1Char('0'));
    for (char check = '0'; check <= '9'; ++check) {
        const QString number = digits + QLatin1Char(check);
        if (calc_check_digit(number) == 0)
            return number;
    }
    // An empty string is returned when no appended digit makes calc_check_digit return 0.
    return {};
}

// dir is declared before db, so db is destroyed first and the database is closed before the
// temporary directory holding its file is removed.
struct BenchBackEnd {
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;

    BenchBackEnd()
    {
        db = orv::db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), QStringLiteral("bench"), true);
        orv::db::createSchema(*db, orv::db::SchemaKind::BackEnd);
        // All the rows are inserted inside this one transaction and committed once at the end.
        orv::db::Transaction transaction(*db);
        sqlite3* h = db->nativeHandle();
        orv::db::Statement patent(h, QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, "
                                                    "nat_número_patente, Código_Cliente, data_depósito) "
                                                    "VALUES ('PI', ?, ?, ?, '2010-03-10')"));
        orv::db::Statement design(h, QStringLiteral("INSERT INTO DesenhoIndustrial (nat_desenho, Número_desenho, "
                                                    "nat_número_desenho, Código_Cliente, data_depósito) "
                                                    "VALUES ('DI', ?, ?, ?, '2010-08-31')"));
        orv::db::Statement index(h, QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, "
                                                   "isdesenho, Código_Cliente) VALUES (?, ?, ?, ?)"));
        orv::db::Statement history(h, QStringLiteral("INSERT INTO Histórico (nat_patente, número_patente, "
                                                     "nat_número_patente, Data, Providência, Data_Providência, "
                                                     "automático_manual, tipo_histórico) "
                                                     "VALUES (?, ?, ?, '2020-01-01', 'Providência', ?, 'M', ?)"));
        // Binds the row's values, steps the statement once and resets it, so each prepared
        // statement is reused for every row.
        const auto run = [](orv::db::Statement& st, const QVariantList& values) {
            st.bindAll(values);
            st.step();
            st.reset();
        };
        for (int i = 0; i < processesPerRegister; ++i) {
            const QString number = numberOf(i);
            for (const bool isPatent : {true, false}) {
                const QString nature = isPatent ? QStringLiteral("PI") : QStringLiteral("DI");
                const QString key = FormataChaveProcesso(nature, number);
                // Client codes cycle through 1 to 3000.
                run(isPatent ? patent : design, {number, key, i % 3000 + 1});
                run(index, {key, isPatent, !isPatent, i % 3000 + 1});
                // registration, then the register's agenda rows, then gazette rows
                for (int r = 0; r < historyRowsPerProcess; ++r) {
                    // Row 0 has type 0 for every process; patent rows 1..9 get types 2..10; design
                    // rows 1..7 get 21..27, and design rows 8 and 9 get 0 again.
                    const int type = r == 0 ? 0 : isPatent ? r + 1 : (r <= 7 ? r + 20 : 0);
                    // Data_Providência runs from 2030-01-10 for r = 0 to 2030-01-19 for r = 9.
                    run(history, {nature, number, key, QStringLiteral("2030-01-%1").arg(r + 10), type});
                }
            }
        }
        transaction.commit();
        // Collects SQLite's planner statistics over the filled tables before any benchmark queries
        // them.
        db->execute(QStringLiteral("ANALYZE"));
    }
};

BenchBackEnd& backEnd()
{
    // Built on the first call and then shared by every benchmark; main passes no setup, so the
    // first benchmark pays for it before its timed loop starts.
    static BenchBackEnd instance;
    return instance;
}

PatentAgenda patentAgenda(const QString& number)
{
    PatentAgenda p;
    p.nature = QStringLiteral("PI");
    p.number = number;
    p.examMarked = true;
    p.examDate = QDate(2013, 3, 10);
    // The base date matches the data_depósito given to every inserted patent.
    p.base = QDate(2010, 3, 10);
    p.today = today;
    return p;
}

DesignAgenda designAgenda(const QString& number)
{
    // The date 2010-08-31 matches the data_depósito given to every inserted design.
    return {QStringLiteral("DI"), number, false, false, QDate(2010, 8, 31), today};
}

// Saving a patent with "recalculate" answered Yes: its exam row and 18
// annuity rows rewritten in place (one transaction).
void BM_PatentAgendaRecalculate(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    // The serial advances by 7 modulo 20000 (0, 7, 14, …, then 6 after 20006), so consecutive
    // iterations touch different processes.
    for (auto _ : state)
        GeraAgendaPatente(db, AgendaMode::CreateOrUpdate, patentAgenda(numberOf(i++ * 7 % processesPerRegister)));
}
BENCHMARK(BM_PatentAgendaRecalculate)->Unit(benchmark::kMillisecond);

// Including a new patent's agenda (19 rows), then deleting it again.
void BM_PatentAgendaCreateAndDelete(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    // Serial 20001 lies beyond the inserted serials 0..19999, so this number has no rows before
    // Create, and Delete removes what Create added.
    const PatentAgenda fresh = patentAgenda(numberOf(processesPerRegister + 1));
    for (auto _ : state) {
        GeraAgendaPatente(db, AgendaMode::Create, fresh);
        GeraAgendaPatente(db, AgendaMode::Delete, fresh);
    }
}
BENCHMARK(BM_PatentAgendaCreateAndDelete)->Unit(benchmark::kMillisecond);

void BM_DesignAgendaRecalculate(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state)
        GeraAgendaDesenho(db, AgendaMode::CreateOrUpdate, designAgenda(numberOf(i++ * 7 % processesPerRegister)));
}
BENCHMARK(BM_DesignAgendaRecalculate)->Unit(benchmark::kMillisecond);

void BM_DesignAgendaCreateAndDelete(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    const DesignAgenda fresh = designAgenda(numberOf(processesPerRegister + 1));
    for (auto _ : state) {
        GeraAgendaDesenho(db, AgendaMode::Create, fresh);
        GeraAgendaDesenho(db, AgendaMode::Delete, fresh);
    }
}
BENCHMARK(BM_DesignAgendaCreateAndDelete)->Unit(benchmark::kMillisecond);

// The history window opening on one process: its rows, read whole.
void BM_HistoryOfOneProcess(benchmark::State& state)
{
    orv::db::Database& db = *backEnd().db;
    int i = 0;
    for (auto _ : state) {
        // Odd iterations read a patent and even ones a design; i is incremented only after the
        // nature is chosen.
        const QString nature = i % 2 ? QStringLiteral("PI") : QStringLiteral("DI");
        orv::db::Recordset rs(db, historyQuery(), {FormataChaveProcesso(nature, numberOf(i++ * 13 % processesPerRegister))});
        // Moving to the last row reads the whole result, so recordCount counts every row, and
        // DoNotOptimize keeps that count from being discarded.
        rs.moveLast();
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_HistoryOfOneProcess)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv);
}
