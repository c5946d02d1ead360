// The preview of a long listing: how long it takes to open on a document
// already laid out (50, 1,000 and 4,500 pages: the times should stay about
// the same), and how long a print takes from its rows to the preview showing
// its first page; then saving its PDF: the time of each page, and how soon
// after the click the busy box is first painted. The listing is the
// patents' general listing, one line per patent, about 55 to a page.

#include "BenchMain.h"

#include "platform/report/FontMeasurer.h"
#include "platform/report/Layout.h"
#include "platform/report/ReportLaunch.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRegistry.h"
#include "platform/report/Render.h"
#include "platform/ui/ScriptedServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <map>

using namespace orv::report;

namespace {

const QString report = QStringLiteral("RptPatentes");

SharedData patentRows(int count)
{
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({i % 5 ? QStringLiteral("PRÓPRIA") : QStringLiteral("TERCEIRO"),
                        QStringLiteral("PI %1-%2").arg(1000000 + i).arg(i % 10),
                        QStringLiteral("CLIENTE %1 INDÚSTRIA E COMÉRCIO LTDA").arg(i % 700),
                        i % 9 ? QStringLiteral("ATIVO") : QStringLiteral("DESATIVO")});
    return std::make_shared<const ReportData>(
        QStringList{QStringLiteral("Expr1"), QStringLiteral("Nat_Número_Patente"), QStringLiteral("Nome_Cliente"),
                    QStringLiteral("Expr2")},
        std::move(rows), std::vector<ColumnType>(4, ColumnType::Text));
}

const FontMeasurer& measurer()
{
    static const FontMeasurer fonts;
    return fonts;
}

// Rows that fill `pages` pages of the listing.
int rowsFor(int pages)
{
    static const int perPage = [] {
        const Document doc = layoutReport(*findReport(report), {}, *patentRows(5000), measurer());
        return 5000 / doc.pageCount();
    }();
    return pages * perPage;
}

struct Laid {
    SharedData rows;
    Document doc;
};

const Laid& laidOut(int pages)
{
    static std::map<int, Laid> done;
    auto it = done.find(pages);
    if (it == done.end()) {
        Laid l;
        l.rows = patentRows(rowsFor(pages));
        l.doc = layoutReport(*findReport(report), {}, *l.rows, measurer());
        it = done.emplace(pages, std::move(l)).first;
    }
    return it->second;
}

// The preview's pages drawn as the user first sees them.
void seeFirstPage(ReportPreview& preview)
{
    QApplication::processEvents();
    const QPixmap shown = preview.grab();
    benchmark::DoNotOptimize(shown.cacheKey());
}

// A preview opened on pages already laid out, until its first page shows.
void BM_OpenPreview(benchmark::State& state)
{
    const Laid& laid = laidOut(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Document copy = laid.doc;
        state.ResumeTiming();
        auto* preview = new ReportPreview(report);
        preview->setDocument(std::move(copy), laid.rows);
        preview->showModeless();
        seeFirstPage(*preview);
        state.PauseTiming();
        preview->unload();
        delete preview;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pages"] = laid.doc.pageCount();
}
BENCHMARK(BM_OpenPreview)->ArgName("pages")->Arg(50)->Arg(1000)->Arg(4500)->Unit(benchmark::kMillisecond);

// A print from its rows: layout, then the preview until its first page shows.
void BM_PrintToPreview(benchmark::State& state)
{
    const SharedData rows = laidOut(static_cast<int>(state.range(0))).rows;
    int pages = 0;
    for (auto _ : state) {
        ReportRequest request;
        request.report = report;
        if (!showDataReport(request, rows)) {
            state.SkipWithError("the preview did not open");
            break;
        }
        ReportPreview* preview = openPreview(report);
        seeFirstPage(*preview);
        pages = preview->pageCount();
        state.PauseTiming();
        preview->unload();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintToPreview)->ArgName("pages")->Arg(50)->Arg(1000)->Arg(4500)->Unit(benchmark::kMillisecond);

// Saving the PDF of a long listing: the time of each page.
void BM_SavePdf(benchmark::State& state)
{
    const Laid& laid = laidOut(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("listagem.pdf"));
    for (auto _ : state) {
        if (!writePdf(laid.doc, path, [](int, int) { return true; })) {
            state.SkipWithError("the PDF was not written");
            break;
        }
    }
    state.counters["pages"] = laid.doc.pageCount();
    // The wall time of one page, in milliseconds (shown with an "s").
    state.counters["ms_per_page"] = benchmark::Counter(
        laid.doc.pageCount() * 1e-3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SavePdf)->ArgName("pages")->Arg(1000)->Arg(4500)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// How long after the click on Salvar PDF the busy box is first painted
// (the real box, shown once the run has taken its moment); the run is then
// cancelled at its next page.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : m_clock(clock) {}
    qint64 at = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && at < 0 && watched->objectName() == QStringLiteral("ProgressBox")) {
            at = m_clock.nsecsElapsed();
            if (auto* box = qobject_cast<QProgressDialog*>(watched))
                QTimer::singleShot(0, box, &QProgressDialog::cancel);
        }
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

void BM_PdfBusyBoxFirstPaint(benchmark::State& state)
{
    const Laid& laid = laidOut(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    orv::ui::ScriptedServices services;
    orv::ui::setProgressService(nullptr); // the real box
    auto* preview = new ReportPreview(report);
    preview->setDocument(Document(laid.doc), laid.rows);
    preview->showModeless();
    seeFirstPage(*preview);
    auto* save = preview->findChild<QPushButton*>(QStringLiteral("SavePdf"));
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        FirstPaint paint(clock);
        qApp->installEventFilter(&paint);
        services.saveFileNext(dir.filePath(QStringLiteral("listagem.pdf")));
        clock.start();
        QTest::mouseClick(save, Qt::LeftButton);
        qApp->removeEventFilter(&paint);
        if (paint.at < 0) {
            state.SkipWithError("the busy box was never painted");
            break;
        }
        seconds = paint.at * 1e-9;
        state.SetIterationTime(seconds);
    }
    state.counters["first_paint_ms"] = seconds * 1e3;
    preview->unload();
    delete preview;
    QApplication::processEvents();
}
BENCHMARK(BM_PdfBusyBoxFirstPaint)->ArgName("pages")->Arg(1000)->Arg(4500)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::bench::runBenchmarks<QApplication>(argc, argv);
}
