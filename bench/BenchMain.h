#pragma once

// The one main of every benchmark: a Qt application of the kind the code
// under test needs (fonts want a GUI one, widgets a widget one; neither
// needs a display), then Google Benchmark. `prepare` runs once before the
// benchmarks (a large back-end built outside the timings).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

namespace orv::bench {

template <class App, class Prepare>
int runBenchmarks(int argc, char** argv, Prepare prepare)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

template <class App> int runBenchmarks(int argc, char** argv)
{
    return runBenchmarks<App>(argc, argv, [] {});
}

} // namespace orv::bench
