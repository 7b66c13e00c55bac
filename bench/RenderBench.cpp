// Whole 1024 x 768 frames drawn through the render facade (RenderManager) on the software
// Direct3D 9 device, on the three cases of BenchScene.h (the quads the device benchmark
// draws, drawn by EngineSceneRenderer), against the references drawing the same quads
// (ReferenceBenchmarks.h). The engine runs with the device's default number of drawing
// threads (one a core, at most 8) and with one. The benchmarks are named "Engine/<case>",
// "EngineOneThread/<case>", "QPainter/<case>" and "pixman/<case>"; each reports frames per
// second, and the end of the run prints the engine's rate over each reference's
// (RatioReporter).
#include "BenchScene.h"
#include "EngineSceneRenderer.h"
#include "RatioReporter.h"
#include "ReferenceBenchmarks.h"
#include "SoftwareDeviceWindow.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureManager.h"
#include "platform/d3d9/DrawQueue.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <string>

using namespace bench;

namespace {

// Renders frames of the case through RenderManager with the number of drawing threads (0: the
// device's default, one a core).
void engineFrames(benchmark::State& state, const EngineSceneRenderer* renderer, int sceneIndex,
                  int threads)
{
    DrawQueue::setThreadCount(threads);
    const Scene& drawn = scene(sceneIndex);
    const QMetaObject::Connection connection = QObject::connect(
        RenderManager::getRenderSystem(), &RenderSystem::preRender,
        [renderer, &drawn] { renderer->draw(drawn); });
    for (auto _ : state)
        RenderManager::render(0.016f);
    QObject::disconnect(connection);
    RatioReporter::countFrames(state);
    DrawQueue::setThreadCount(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    if (!openSoftwareDeviceWindow())
        return 1;
    EngineSceneRenderer renderer;
    if (!renderer.addTextures())
        return 1;

    for (int i = 0; i < sceneCount; ++i) {
        const std::string name = sceneName(i);
        benchmark::RegisterBenchmark(("Engine/" + name).c_str(), engineFrames, &renderer, i, 0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("EngineOneThread/" + name).c_str(), engineFrames, &renderer, i, 1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    registerReferenceBenchmarks();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    closeSoftwareDeviceWindow();
    return 0;
}
