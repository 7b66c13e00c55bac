// The engine's start-up as the game runs it: from Mage::create (application object and every
// service) through mounting done.yay, opening the 1024 x 768 window and loading every resource
// list of the pack, to the first presented frame; and the cost of a full unload and reload of
// those lists. The engine is made once per process, so the start-up is one measurement, taken
// before the benchmarks run and reported as one iteration, with the CPU time of the whole
// process and the wall-clock time of each step as counters.
#include "BenchEnvironment.h"
#include "engine/Mage.h"
#include "engine/render/RenderManager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <cstdio>
#include <ctime>

namespace {

// The CPU time of the whole process (every thread) in seconds.
double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The wall-clock and process CPU seconds of each step of the start-up.
struct StartupTimes
{
    double wall = -1;
    double cpu = 0;
    // Wall-clock seconds: Mage::create, mount and window, resource lists, first frame.
    double steps[4] = {0, 0, 0, 0};
};

// Starts the engine as the game does, up to the first frame presented with every resource
// list loaded; wall stays negative when a step failed.
StartupTimes startEngine(int& argc, char** argv, const QString& pack, const QString& dataPath)
{
    StartupTimes times;
    const double cpuStart = processSeconds();
    QElapsedTimer clock;
    clock.start();
    int step = 0;
    auto lap = [&] { times.steps[step++] = clock.nsecsElapsed() / 1e9; };
    if (!Mage::create(argc, argv, "none", 1, 10, 2, "none", true))
        return times;
    lap();
    if (PHYSFS_mount(QFile::encodeName(pack).constData(), nullptr, 1) == 0
        || !RenderManager::createWindow(DisplaySettings(1024, 768, 32, false), nullptr))
        return times;
    lap();
    Mage::config()->setDataPath(dataPath);
    if (!Mage::loadResources(true))
        return times;
    lap();
    Mage::instance()->tick();
    lap();
    for (int i = 3; i > 0; --i)
        times.steps[i] -= times.steps[i - 1];
    times.wall = clock.nsecsElapsed() / 1e9;
    times.cpu = processSeconds() - cpuStart;
    return times;
}

void reportStartup(benchmark::State& state, const StartupTimes& times)
{
    for (auto _ : state)
        state.SetIterationTime(times.wall);
    state.counters["cpu_ms"] = times.cpu * 1e3;
    const char* names[] = {"create_ms", "window_ms", "lists_ms", "frame_ms"};
    for (int i = 0; i < 4; ++i)
        state.counters[names[i]] = times.steps[i] * 1e3;
}

void unloadAndReload(benchmark::State& state)
{
    for (auto _ : state) {
        Mage::unloadResources();
        if (!Mage::loadResources(true))
            state.SkipWithError("the resource lists did not load again");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bench::useHeadlessDefaults();
    if (PHYSFS_init(argv[0]) == 0)
        return 1;
    QTemporaryDir dataFolder;
    const StartupTimes startup = startEngine(argc, argv, bench::gamePack(argv[0]), dataFolder.path());
    if (startup.wall < 0) {
        std::fprintf(stderr, "startup_bench: the engine did not start with done.yay\n");
        return 1;
    }

    benchmark::RegisterBenchmark("Startup/CreateToFirstFrame",
                                 [startup](benchmark::State& state) { reportStartup(state, startup); })
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Startup/UnloadAndReload", unloadAndReload)
        ->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Mage::unloadResources();
    Mage::shutdown();
    PHYSFS_deinit();
    return 0;
}
