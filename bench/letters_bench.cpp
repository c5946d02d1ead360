// The letter runs over an office of 20,000 processes and 2,000 clients:
// 300 published dispatches of one issue flagged for a letter, and 300 fee
// payments of one window marked for a letter. Each run rebuilds its letters
// table, marks its letters as issued and writes its data file; the marks
// are set again outside the timing before every run.

#include "BenchMain.h"

#include "letters/LetterRuns.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

// Builds the letters office in a temporary folder: a txt folder, a back-end with its schema, and
// every row inserted in one transaction, then ANALYZE.
struct BenchOffice {
    // The folder holds the back-end file and the data file, and QTemporaryDir removes it when the
    // office is destroyed.
    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;
    // This is txt/Cartas.txt inside the folder; both letter runs write their data file here.
    QString dataFile;

    BenchOffice()
    {
        // The txt folder is created up front so a run can write Cartas.txt into it.
        QDir(dir.path()).mkpath(QStringLiteral("txt"));
        dataFile = dir.filePath(QStringLiteral("txt/Cartas.txt"));
        db = orv::db::Database::open(dir.filePath(QStringLiteral("Orvantis_be2000.Mdb")), QStringLiteral("letters"),
                                     true);
        orv::db::createSchema(*db, orv::db::SchemaKind::BackEnd);
        orv::db::Database& d = *db;
        orv::db::Transaction t(d);
        // This adds 2000 clients with codes 1 to 2000 and Código_Titular 0, plus 2000 holder rows
        // with client code 0 and holder codes 1 to 2000; client names carry double quotes, for
        // example Cliente "5".
        d.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                 "INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente, Contato1, "
                                 "Ender_Corresp, Bairro_Corresp, Cidade_Corresp, UF_Corresp, CEP_Corresp, "
                                 "Pais_Corresp) SELECT i, 0, 'Cliente \"' || i || '\"', 'Contato', 'Rua ' || i, "
                                 "'Centro', 'Campinas', 'SP', '13000-000', 'Brasil' FROM n UNION ALL "
                                 "SELECT 0, i, 'Titular ' || i, NULL, NULL, NULL, NULL, NULL, NULL, NULL FROM n"));
        // Ids divisible by 3 become designs and the rest patents: 3 gives "DI 0000003", and 4
        // gives "PI 0000004" with client 1 + 4 % 2000 = 5.
        d.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, Código_Cliente) "
            "SELECT CASE WHEN i % 3 = 0 THEN 'DI ' ELSE 'PI ' END || printf('%07d', i), i % 3 <> 0, i % 3 = 0, "
            "1 + i % 2000 FROM n"));
        // Patents come from the PI rows only, with holder 1 + rowid % 2000.
        d.execute(QStringLiteral(
            "INSERT INTO Patentes (nat_número_patente, Código_Cliente, Código_Titular, data_depósito, Título, "
            "Data_exame) SELECT num_patente_desenho, Código_Cliente, 1 + rowid % 2000, '2015-03-04', "
            "'Título ' || rowid, '2018-01-01' FROM PatentesDesenhos WHERE ispatente"));
        // Designs come from the DI rows, with the client code also used as the holder.
        d.execute(QStringLiteral(
            "INSERT INTO DesenhoIndustrial (nat_número_desenho, Código_Cliente, Código_Titular, data_depósito, "
            "Título) SELECT num_patente_desenho, Código_Cliente, Código_Cliente, '2016-05-06', 'Desenho ' || rowid "
            "FROM PatentesDesenhos WHERE NOT ispatente"));
        // Forty dispatch codes, D1 to D40, cover the codes that the publications use.
        d.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                                 "INSERT INTO Despachos (Código_Despacho, descrição_despacho) "
                                 "SELECT 'D' || i, 'Descrição do despacho ' || i FROM n"));
        // Ten earlier issues already gone through, then the issue of the week.
        d.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 3299) "
            "INSERT INTO ProcessosPublicados (num_processo, Código_Cliente, num_rpi, Data_RPI, Despacho, "
            "complemento, emite_carta, carta_emitida) "
            "SELECT pd.num_patente_desenho, pd.Código_Cliente, 2851 + n.i / 300, '2025-11-04', "
            "'D' || (1 + n.i % 40), 'Texto publicado do despacho ' || n.i, 'N', 'S' "
            "FROM n JOIN PatentesDesenhos pd ON pd.rowid = 1 + (n.i * 61) % 20000"));
        // History: ten rows per process, and the history row of each publication.
        d.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999) "
            "INSERT INTO Histórico (nat_número_patente, Data_Providência, Providência, tipo_histórico) "
            "SELECT CASE WHEN (i % 20000 + 1) % 3 = 0 THEN 'DI ' ELSE 'PI ' END || printf('%07d', i % 20000 + 1), "
            "date('2020-01-01', '+' || ((i * 7919) % 3650) || ' days'), 'Providência ' || i, "
            "CASE i % 3 WHEN 0 THEN 0 WHEN 1 THEN 1 ELSE 3 + i % 18 END FROM n"));
        // This adds one more history row for each of the 3,300 publications, carrying its issue,
        // dispatch code and complement.
        d.execute(QStringLiteral("INSERT INTO Histórico (nat_número_patente, Número_RPI, código_despacho, "
                                 "complemento_despacho, Providência, Data_Providência) "
                                 "SELECT num_processo, num_rpi, Despacho, complemento, 'Acompanhar', '2026-01-03' "
                                 "FROM ProcessosPublicados"));
        // The commit comes before ANALYZE so the statistics cover the new rows.
        t.commit();
        d.execute(QStringLiteral("ANALYZE"));
    }
};

// The setup lambda in main sets this pointer, and both benchmarks dereference it without a check.
BenchOffice* office = nullptr;

// The same fixed day is passed as today to both letter runs.
const QDate kToday(2026, 12, 10);

void BM_DispatchLetters300(benchmark::State& state)
{
    orv::db::Database& d = *office->db;
    int letters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The publications get num_rpi = 2851 + i / 300 for i from 0 to 3299, so issue 2861 holds
        // exactly the last 300 rows; this update flags them for a letter again before each run,
        // outside the timing.
        d.execute(QStringLiteral("UPDATE ProcessosPublicados SET emite_carta = 'S' WHERE num_rpi = 2861"));
        state.ResumeTiming();
        letters = orv::letters::runDispatchLetters(d, 2861, kToday, office->dataFile).letters;
    }
    // The counter reports how many letters the last iteration produced.
    state.counters["letters"] = letters;
}
BENCHMARK(BM_DispatchLetters300)->Unit(benchmark::kMillisecond);

// The payment window that holds 300 fee rows of the history.
void BM_PaymentLetters300(benchmark::State& state)
{
    orv::db::Database& d = *office->db;
    // Among fee rows (tipo_histórico > 0) dated from 2025-01-01 and ordered by date, OFFSET 299
    // picks the 300th, and its date ends the window; more rows on that same date can push the
    // window past 300.
    const QString last = d.scalar(QStringLiteral("SELECT Data_Providência FROM Histórico WHERE tipo_histórico > 0 "
                                                 "AND Data_Providência >= '2025-01-01' ORDER BY Data_Providência "
                                                 "LIMIT 1 OFFSET 299"))
                             .toString();
    const QDate from(2025, 1, 1);
    // The scalar comes back as an ISO date string, so it is parsed with Qt::ISODate.
    const QDate to = QDate::fromString(last, Qt::ISODate);
    int letters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Marks the window's fee rows with "S" before each run so every timed run finds the same
        // rows to write letters for.
        orv::letters::setPaymentMarks(d, from, to, QStringLiteral("S"));
        state.ResumeTiming();
        letters = orv::letters::runPaymentLetters(d, from, to, kToday, office->dataFile).letters;
    }
    state.counters["letters"] = letters;
}
BENCHMARK(BM_PaymentLetters300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QCoreApplication>(argc, argv, [] {
        // A function-local static builds the office once, inside the setup call, and office then
        // points at it for the benchmarks.
        static BenchOffice built;
        office = &built;
    });
}
