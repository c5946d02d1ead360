#pragma once

// The one main of every benchmark: a Qt application of the kind the code
// under test needs (fonts want a GUI one, widgets a widget one; neither
// needs a display), then Google Benchmark. `prepare` runs once before the
// benchmarks (a large back-end built outside the timings).
//
// Every temporary folder and file a bench makes (its offices, the engine's
// own temporary files) lies in one private folder, removed when the run
// ends, however it ends: stopped (Ctrl+C, a kill) or aborted too. The
// process then ends at once: benches keep their offices in statics, and a
// database destroyed after Qt SQL's own globals would crash the exit.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include <fcntl.h>
#include <ftw.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::bench {

// The scratch folder's keeper: a child made before anything else runs, that
// waits for the run's end of a pipe to close (which the system does however
// the run ends, a SIGKILL included) and then removes the folder. A stop the
// run hears waits for that removal before it takes effect, so the folder is
// gone once the run is.
struct ScratchKeeper {
    pid_t pid = -1;
    int pipe = -1;
};
inline ScratchKeeper& scratchKeeper()
{
    static ScratchKeeper keeper;
    return keeper;
}

inline void removeTree(const char* path)
{
    ::nftw(path, [](const char* entry, const struct stat*, int, struct FTW*) { return ::remove(entry); }, 16,
           FTW_DEPTH | FTW_PHYS);
}

// Lets the keeper remove the folder, and waits until it has.
inline void releaseScratch()
{
    ScratchKeeper& keeper = scratchKeeper();
    if (keeper.pipe >= 0)
        ::close(keeper.pipe);
    keeper.pipe = -1;
    if (keeper.pid > 0)
        while (::waitpid(keeper.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    keeper.pid = -1;
}

inline void stoppedBy(int signal)
{
    releaseScratch();
    // The stop then takes its own effect (the run ends as that signal ends it).
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

inline bool keepScratch(const QByteArray& scratch)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (pid == 0) {
        // A Ctrl+C reaches the whole group: the keeper outlives the run it
        // stops.
        for (int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
            std::signal(stop, SIG_IGN);
        ::close(ends[1]);
        char byte = 0;
        while (::read(ends[0], &byte, 1) < 0 && errno == EINTR) {
        }
        removeTree(scratch.constData());
        ::_exit(0);
    }
    ::close(ends[0]);
    scratchKeeper() = {pid, ends[1]};
    for (int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS})
        std::signal(stop, stoppedBy);
    return true;
}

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
    if (!keepScratch(scratch)) {
        std::perror("orvantis bench: temporary folder's keeper");
        removeTree(scratch.constData());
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
    releaseScratch();
    std::_Exit(status);
}

template <class App> int runBenchmarks(int argc, char** argv)
{
    return runBenchmarks<App>(argc, argv, [] {});
}

} // namespace orv::bench
