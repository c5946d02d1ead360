// Listings: a grouped source read and laid out for 1,000, 10,000 and 50,000
// detail rows (the patents' progress of one client: five dated history rows
// under each patent), and the process list of a party that has 20,000
// processes, by client (through the index's client index) and by holder.
// Each reports its pages, the items printed on them and the peak memory it
// took above what the process held before it (VmHWM, reset before each
// run), and that peak over the items.

#include "BenchMain.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/report/FontMeasurer.h"
#include "platform/report/Layout.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLaunch.h"
#include "reports/Listings.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

using namespace orv;

// A memory figure of /proc/self/status in kB: "VmHWM:" the peak resident
// size since the last reset, "VmRSS:" the present one.
long statusKb(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLong();
    }
    return 0;
}
// Gives freed memory back and makes the peak the present (Linux: "5" to
// clear_refs), so that a run's peak counts only what it took.
void resetPeak()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Clients 1, 2 and 3 have 200, 2,000 and 10,000 patents with five dated
// history rows each; client 4 has 20,000 patents, all of holder 5004.
constexpr int progressClients[] = {200, 2000, 10000};
constexpr int listClientProcesses = 20000;

std::unique_ptr<QTemporaryDir> folder;
std::unique_ptr<db::Database> backEnd;

void prepare()
{
    folder = std::make_unique<QTemporaryDir>();
    backEnd = db::Database::open(folder->filePath(QStringLiteral("Orvantis_be2000.Mdb")), QStringLiteral("bench"), true);
    db::Database& d = *backEnd;
    db::createSchema(d, db::SchemaKind::BackEnd);
    db::Transaction t(d);
    for (int c = 1; c <= 4; ++c)
        d.execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente) VALUES (?, 0, ?)"),
                  {c, QStringLiteral("CLIENTE %1 INDÚSTRIA E COMÉRCIO LTDA").arg(c)});
    d.execute(QStringLiteral("INSERT INTO Clientes (Código_Cliente, Código_Titular, Nome_Cliente) VALUES (0, 5004, "
                             "'TITULAR DOS VINTE MIL')"));
    int first = 0;
    const auto patents = [&](int client, int count, int holder) {
        const QString keys = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
                                            "k(i, key) AS (SELECT i, printf('PI %07d-%d', i, i % 10) FROM n) ");
        const QVariantList range{first, first + count - 1};
        d.execute(keys + QStringLiteral("INSERT INTO Patentes (nat_patente, número_patente, nat_número_patente, "
                                        "Código_Cliente, Código_Titular, patente_terceiro, Tipo_Patente, data_depósito, "
                                        "data_publicação, Data_exame, Situação, Providência, Data_Providência, "
                                        "Número_RPI, Despacho_RPI, Data_RPI) "
                                        "SELECT 'PI', printf('%07d%d', i, i % 10), key, ?, ?, i % 5 = 0, 'PI', "
                                        "'2003-01-10', '2005-07-01', '2006-02-03', 'EM EXAME TÉCNICO', "
                                        "'aguardar o parecer', '2025-06-30', 2800, '6.1', '2024-11-12' FROM k"),
                  range + QVariantList{client, holder});
        d.execute(keys + QStringLiteral("INSERT INTO PatentesDesenhos (num_patente_desenho, ispatente, isdesenho, "
                                        "Código_Cliente, CodPasta, Terceiro, Exterior, data_depósito) "
                                        "SELECT key, 1, 0, ?, 'P-' || (i % 300), i % 5 = 0, i % 9 = 0, '2003-01-10' "
                                        "FROM k"),
                  range + QVariantList{client});
        first += count;
        return keys;
    };
    for (int c = 0; c < 3; ++c) {
        const int start = first;
        const QString keys = patents(c + 1, progressClients[c], 0);
        d.execute(keys + QStringLiteral(", r(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM r WHERE j < 4) "
                                        "INSERT INTO Histórico (nat_número_patente, Data, Número_RPI, código_despacho, "
                                        "complemento_despacho, Providência, Data_Providência) "
                                        "SELECT key, date('2004-01-01', '+' || (j * 400) || ' days'), 2700 + j, '6.1', "
                                        "'Exigência técnica formulada pelo examinador', 'Responder à exigência', "
                                        "date('2004-03-01', '+' || (j * 400) || ' days') FROM k, r"),
                  {start, start + progressClients[c] - 1});
    }
    patents(4, listClientProcesses, 5004);
    t.commit();
}

void layoutJob(benchmark::State& state, const reports::ReportJob& job)
{
    const report::FontMeasurer measurer;
    report::ReportRequest request{job.report, job.title, {}, false};
    for (const reports::Binding& b : job.rebinds)
        request.rebinds.push_back({b.section, b.control, b.member, b.field});
    const report::Definition def = report::boundDefinition(request);
    int pages = 0;
    int rows = 0;
    long items = 0;
    long peak = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = statusKb("VmRSS:");
        const report::ReportData data = report::ReportData::fromQuery(*backEnd, job.sql, job.params, job.groupBy);
        const report::Document doc = report::layoutReport(def, job.title, data, measurer);
        pages = doc.pageCount();
        rows = data.rowCount();
        items = 0;
        for (const report::Page& page : doc.pages)
            items += static_cast<long>(page.items.size());
        peak = std::max(peak, statusKb("VmHWM:") - before);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = double(peak) / 1024.0;
    state.counters["items"] = double(items);
    // The run's peak (rows and pages) over the items it printed.
    state.counters["bytes_per_item"] = items > 0 ? double(peak) * 1024.0 / double(items) : 0.0;
}

// The patents' progress of one client: rows, grouping and layout.
void BM_ProgressOfAClient(benchmark::State& state)
{
    const int client = static_cast<int>(state.range(0));
    layoutJob(state, reports::partyProgress(reports::ProcessKind::Patents,
                                            {reports::PartyList::Clients, client, QStringLiteral("CLIENTE")}, {}));
}
BENCHMARK(BM_ProgressOfAClient)->ArgName("client")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The process list of a party of 20,000 processes.
void BM_ProcessListOfAParty(benchmark::State& state)
{
    const reports::Party party = state.range(0) == 1
                                     ? reports::Party{reports::PartyList::Clients, 4, QStringLiteral("CLIENTE 4")}
                                     : reports::Party{reports::PartyList::Holders, 5004, QStringLiteral("TITULAR")};
    layoutJob(state, reports::processList(party, {}));
}
BENCHMARK(BM_ProcessListOfAParty)->ArgName("list")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The query alone of the process list, without the layout.
void BM_ProcessListRowsOfAParty(benchmark::State& state)
{
    const reports::ReportJob job =
        reports::processList({reports::PartyList::Clients, 4, QStringLiteral("CLIENTE 4")}, {});
    for (auto _ : state) {
        const report::ReportData data = report::ReportData::fromQuery(*backEnd, job.sql, job.params);
        benchmark::DoNotOptimize(data.rowCount());
    }
}
BENCHMARK(BM_ProcessListRowsOfAParty)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QGuiApplication>(argc, argv, prepare);
}
