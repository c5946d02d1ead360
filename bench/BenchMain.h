#pragma once

// The one main of every benchmark: a Qt application of the kind the code
// under test needs (fonts want a GUI one, widgets a widget one; neither
// needs a display), then Google Benchmark. `prepare` runs once before the
// benchmarks (a large back-end built outside the timings).
//
// Every temporary folder and file a bench makes (its offices, the engine's
// own temporary files) lies in one private folder, removed when the run
// ends. The process then ends at once: benches keep their offices in
// statics, and a database destroyed after Qt SQL's own globals would crash
// the exit.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace orv::bench {

// Set when a benchmark's own work failed: the run then ends non-zero, so a
// figure that measures nothing is never taken for one.
inline bool& workFailed()
{
    static bool failed = false;
    return failed;
}
inline void failWork(benchmark::State& state, const char* why)
{
    workFailed() = true;
    state.SkipWithError(why);
}

template <class App, class Prepare>
int runBenchmarks(int argc, char** argv, Prepare prepare)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QByteArray scratch = QDir::tempPath().toLocal8Bit() + "/orvantis-bench-XXXXXX";
    if (!::mkdtemp(scratch.data())) {
        std::perror("orvantis bench: temporary folder");
        return 1;
    }
    qputenv("TMPDIR", scratch);
    int status = 0;
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        status = 1;
    } else {
        prepare();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (workFailed()) {
            std::cerr << "orvantis bench: a benchmark's work failed" << std::endl;
            status = 1;
        }
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    QDir(QString::fromLocal8Bit(scratch)).removeRecursively();
    std::_Exit(status);
}

template <class App> int runBenchmarks(int argc, char** argv)
{
    return runBenchmarks<App>(argc, argv, [] {});
}

} // namespace orv::bench
