// Opening the bound grid and the data-bound combo on 100,000 rows, offscreen:
// what a window pays to show a large table, and what a combo pays to find an
// entry far down its list.

#include "BenchMain.h"

#include "platform/db/Database.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int rowCount = 100000;

class LargeBackEnd {
public:
    LargeBackEnd()
    {
        db = orv::db::Database::open(dir.filePath(QStringLiteral("grid.mdb")), QStringLiteral("gridbench"), true);
        db->execute(QStringLiteral("CREATE TABLE Pastas (CodPasta TEXT COLLATE JET, DescPasta TEXT COLLATE JET)"));
        db->execute(QStringLiteral("CREATE TABLE Clientes (Código_Cliente INTEGER PRIMARY KEY, "
                                   "Nome_Cliente TEXT COLLATE JET)"));
        db->execute(QStringLiteral("CREATE INDEX Clientes_Nome ON Clientes (Nome_Cliente)"));
        orv::db::Transaction t(*db);
        for (int i = 0; i < rowCount; ++i) {
            const QString number = QString::number(i).rightJustified(6, QLatin1Char('0'));
            db->execute(QStringLiteral("INSERT INTO Pastas VALUES (?, ?)"),
                        {QStringLiteral("P") + number, QStringLiteral("Pasta de processos ") + number});
            db->execute(QStringLiteral("INSERT INTO Clientes (Nome_Cliente) VALUES (?)"),
                        {QStringLiteral("CLIENTE ") + number});
        }
        t.commit();
    }

    QTemporaryDir dir;
    std::unique_ptr<orv::db::Database> db;
};

LargeBackEnd& backEnd()
{
    static LargeBackEnd instance;
    return instance;
}

// A window holding one grid over `source`, as a register window has it.
struct GridWindow {
    explicit GridWindow(const QString& source)
    {
        control.setDatabase(backEnd().db.get());
        control.setRecordSource(source);
        auto* layout = new QVBoxLayout(&window);
        grid = new orv::ui::DataGrid(QStringLiteral("Grid"));
        layout->addWidget(grid);
        grid->setAllowAddNew(true);
        grid->setAllowUpdate(true);
        grid->setDataSource(&control);
    }
    // Opened and its first screen painted.
    void openAndShow()
    {
        control.refresh();
        window.resize(600, 400);
        window.show();
        grid->viewport()->repaint();
        benchmark::DoNotOptimize(grid->model()->rowCount());
    }

    orv::ui::DataControl control{QStringLiteral("Dados")};
    QWidget window;
    orv::ui::DataGrid* grid = nullptr;
};

// The folders table, read by key.
void BM_GridOpenFirstScreen(benchmark::State& state)
{
    for (auto _ : state) {
        GridWindow w(QStringLiteral("Pastas"));
        w.grid->setColumns({{QStringLiteral("Código da Pasta"), QStringLiteral("CodPasta")},
                            {QStringLiteral("Descrição"), QStringLiteral("DescPasta")}});
        w.openAndShow();
    }
}
BENCHMARK(BM_GridOpenFirstScreen)->Unit(benchmark::kMillisecond);

// A query in its own order, read by position.
void BM_GridOpenSortedQuery(benchmark::State& state)
{
    for (auto _ : state)
        GridWindow(QStringLiteral("SELECT * FROM Clientes ORDER BY Nome_Cliente")).openAndShow();
}
BENCHMARK(BM_GridOpenSortedQuery)->Unit(benchmark::kMillisecond);

// Reading every row, as scrolling to the end (or counting them) does.
void BM_GridReadToTheEnd(benchmark::State& state)
{
    for (auto _ : state) {
        GridWindow w(QStringLiteral("Pastas"));
        w.control.refresh();
        benchmark::DoNotOptimize(w.control.recordCount());
    }
}
BENCHMARK(BM_GridReadToTheEnd)->Unit(benchmark::kMillisecond);

// A window holding the clients combo over the whole table, opened.
struct ComboWindow {
    ComboWindow()
    {
        Clientes.setDatabase(backEnd().db.get());
        Clientes.setRecordSource(QStringLiteral("SELECT Código_Cliente, Nome_Cliente FROM Clientes "
                                                "ORDER BY Nome_Cliente"));
        auto* layout = new QVBoxLayout(&window);
        combo = new orv::ui::DataCombo(QStringLiteral("Selec_Cliente"));
        layout->addWidget(combo);
        combo->setRowSource(&Clientes);
        combo->setListField(QStringLiteral("Nome_Cliente"));
        combo->setBoundColumn(QStringLiteral("Código_Cliente"));
        Clientes.refresh();
    }

    orv::ui::DataControl Clientes{QStringLiteral("Clientes")};
    QWidget window;
    orv::ui::DataCombo* combo = nullptr;
};

void BM_ComboOpen(benchmark::State& state)
{
    for (auto _ : state) {
        ComboWindow w;
        w.window.show();
        benchmark::DoNotOptimize(w.combo->count());
    }
}
BENCHMARK(BM_ComboOpen)->Unit(benchmark::kMillisecond);

// A typed name that no client has: answered by the source, nothing more read.
void BM_ComboTextNamingNoRow(benchmark::State& state)
{
    ComboWindow w;
    for (auto _ : state) {
        w.combo->setText(QStringLiteral("CLIENTE INEXISTENTE"));
        benchmark::DoNotOptimize(w.combo->boundText());
    }
}
BENCHMARK(BM_ComboTextNamingNoRow)->Unit(benchmark::kMicrosecond);

// Showing a client far down the list: the rows up to it are read once.
void BM_ComboBoundValueFarDown(benchmark::State& state)
{
    for (auto _ : state) {
        ComboWindow w;
        w.combo->setBoundText(QStringLiteral("90000"));
        benchmark::DoNotOptimize(w.combo->text());
    }
}
BENCHMARK(BM_ComboBoundValueFarDown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QApplication>(argc, argv, [] { backEnd(); });
}
