// Report engine: laying out a long agenda whose client names grow, and
// grouping a large grouped source the way the progress listings group it.

#include "BenchMain.h"

#include "platform/report/FontMeasurer.h"
#include "platform/report/Layout.h"
#include "platform/report/ReportRegistry.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace orv::report;

namespace {

// 10,000 agenda rows; one in four has a client name that wraps to two or
// three lines, so its row grows.
ReportData agendaRows()
{
    const QString longName = QStringLiteral(
        "INDÚSTRIA E COMÉRCIO DE MÁQUINAS AGRÍCOLAS E EQUIPAMENTOS PARA IRRIGAÇÃO DO VALE DO RIO DOCE LTDA %1");
    std::vector<Row> rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        // Two-digit, zero-padded month and day: i = 13 gives "2024-02-14", and i % 28 + 1 stays at
        // or below 28, so every month has the day.
        rows.push_back({QStringLiteral("2024-%1-%2").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                        QStringLiteral("PI 2004 %1-3").arg(100000 + i), QStringLiteral("Pagar anuidade %1").arg(i % 20 + 3),
                        i % 4 == 0 ? longName.arg(i) : QStringLiteral("Cliente %1 Ltda").arg(i),
                        i % 3 ? QStringLiteral("S") : QStringLiteral("N")});
    }
    // Five column names in the order of each row's five values; the first is typed Date, the rest
    // Text.
    return ReportData({QStringLiteral("Data_Providência"), QStringLiteral("Nat_Número_Patente"),
                       QStringLiteral("Providência"), QStringLiteral("Nome_Cliente"), QStringLiteral("Expr1")},
                      std::move(rows),
                      {ColumnType::Date, ColumnType::Text, ColumnType::Text, ColumnType::Text, ColumnType::Text});
}

void BM_LayoutAgenda10000RowsThatGrow(benchmark::State& state)
{
    // The rows are built once, outside the timed loop, so each iteration measures only the layout.
    const ReportData data = agendaRows();
    const Definition& def = *findReport(QStringLiteral("rptAgendaProvidências"));
    const FontMeasurer measurer;
    int pages = 0;
    // Every iteration lays out the whole agenda from scratch with the same definition, title, rows
    // and measurer.
    for (auto _ : state) {
        const Document doc = layoutReport(
            def, QStringLiteral("Agenda de Providências de 01/01/2024 a 31/12/2024\r\n Inclui Processos Pendentes e Não Pendentes"),
            data, measurer);
        // The page count of the last iteration is kept for the "pages" counter, and DoNotOptimize
        // keeps the layout from being dropped as unused.
        pages = doc.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LayoutAgenda10000RowsThatGrow)->Unit(benchmark::kMillisecond);

// 200,000 history rows of 20,000 patents, ten to a patent, with the
// fourteen process columns the patents' progress listing groups by.
void BM_Group200000RowsOn14Keys(benchmark::State& state)
{
    std::vector<Row> rows;
    rows.reserve(200000);
    for (int p = 0; p < 20000; ++p) {
        // Fourteen process values; the first is built from 1990 + p % 30, 100000 + p and p % 10,
        // so it differs for each p, and some columns are null on a fixed pattern (odd p, p not
        // divisible by 3).
        const Row process = {QStringLiteral("PI %1 %2-%3").arg(1990 + p % 30).arg(100000 + p).arg(p % 10),
                             QStringLiteral("2001-02-%1").arg(p % 28 + 1, 2, 10, QLatin1Char('0')),
                             p % 2 ? QVariant() : QVariant(QStringLiteral("2005-06-07")),
                             QStringLiteral("2021-02-%1").arg(p % 28 + 1, 2, 10, QLatin1Char('0')),
                             QStringLiteral("2002-08-09"),
                             p % 3 ? QVariant() : QVariant(QStringLiteral("2003-01-01")),
                             QStringLiteral("Em exame técnico %1").arg(p % 7),
                             p % 5 ? QStringLiteral("PRÓPRIA") : QStringLiteral("TERCEIRO"),
                             QStringLiteral("P-%1").arg(p % 300),
                             QVariant(qlonglong(2700 + p % 80)),
                             QStringLiteral("2024-05-14"),
                             QStringLiteral("7.1"),
                             QStringLiteral("Pagar anuidade"),
                             QStringLiteral("2024-07-01")};
        // Each of the ten history rows copies the fourteen process values and appends four of its
        // own, giving eighteen columns; h = 0 adds "2024-01-01", 2600, "0.1".
        for (int h = 0; h < 10; ++h) {
            Row row = process;
            row.push_back(QStringLiteral("2024-%1-01").arg(h + 1, 2, 10, QLatin1Char('0')));
            row.push_back(QVariant(qlonglong(2600 + h)));
            row.push_back(QStringLiteral("%1.1").arg(h));
            row.push_back(QStringLiteral("Complemento do despacho %1").arg(h));
            rows.push_back(std::move(row));
        }
    }
    // Keys are columns 0 to 13, the process values only, so the ten rows of one patent agree on
    // every key while rows of different patents differ in the first.
    std::vector<int> keys(14);
    for (int k = 0; k < 14; ++k)
        keys[static_cast<size_t>(k)] = k;
    size_t groups = 0;
    for (auto _ : state) {
        // Only the grouping is timed; the 200,000 rows are built once above and reused, and just
        // the number of groups is kept.
        groups = groupRows(rows, keys).size();
        benchmark::DoNotOptimize(groups);
    }
    state.counters["groups"] = static_cast<double>(groups);
}
BENCHMARK(BM_Group200000RowsOn14Keys)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QGuiApplication>(argc, argv);
}
