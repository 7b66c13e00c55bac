// The engine's start-up as the game runs it: from Mage::create (application object and every
// service) through mounting done.yay, opening the 1024 x 768 window and loading every resource
// list of the pack, to the first presented frame; and the cost of a full unload and reload of
// those lists. The engine is made once per process, so the start-up is one measurement, taken
// before the benchmarks run and reported as one iteration.
#include "engine/Mage.h"
#include "engine/render/RenderManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <physfs.h>

#include <cstdio>

namespace {

// The sample pack beside the build's programs (bench/ holds the benchmark programs).
QString gamePack(const char* program)
{
    return QFileInfo(QFile::decodeName(program)).absoluteDir().filePath("../done.yay");
}

// Seconds from Mage::create to the first frame presented with every resource list loaded;
// negative when a step failed.
double startEngine(int& argc, char** argv, const QString& pack, const QString& dataPath)
{
    QElapsedTimer clock;
    clock.start();
    if (!Mage::create(argc, argv, "none", 1, 10, 2, "none", true))
        return -1;
    if (PHYSFS_mount(QFile::encodeName(pack).constData(), nullptr, 1) == 0)
        return -1;
    if (!RenderManager::createWindow(DisplaySettings(1024, 768, 32, false), nullptr))
        return -1;
    Mage::config()->setDataPath(dataPath);
    if (!Mage::loadResources(true))
        return -1;
    Mage::instance()->tick();
    return clock.nsecsElapsed() / 1e9;
}

void reportStartup(benchmark::State& state, double seconds)
{
    for (auto _ : state)
        state.SetIterationTime(seconds);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ALSOFT_DRIVERS"))
        qputenv("ALSOFT_DRIVERS", "null");
    if (PHYSFS_init(argv[0]) == 0)
        return 1;
    QTemporaryDir dataFolder;
    const double startup = startEngine(argc, argv, gamePack(argv[0]), dataFolder.path());
    if (startup < 0) {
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
