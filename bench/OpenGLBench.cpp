// The three cases of BenchScene.h drawn through RenderManager (EngineSceneRenderer) on the
// OpenGL back-end beside the software Direct3D 9 device, against the references drawing the
// same quads (ReferenceBenchmarks.h). The benchmarks are named "OpenGL/<case>",
// "SoftwareD3D9/<case>", "QPainter/<case>" and "pixman/<case>"; each reports frames per
// second, and the end of the run prints each back-end's rate over each reference's
// (RatioReporter).
//
// OpenGL needs an X server: run it under xvfb-run (scripts/run-bench.sh does), where Mesa
// draws with its software rasteriser (llvmpipe unless GALLIUM_DRIVER says otherwise). An
// OpenGL frame ends with the buffer swap, so its time includes showing the frame; the software
// device's Present only stores the frame for its window.
#include "BenchScene.h"
#include "EngineSceneRenderer.h"
#include "RatioReporter.h"
#include "ReferenceBenchmarks.h"
#include "engine/core/PlatformManager.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace bench;

namespace {

// The back-end in place and the renderer holding its textures; type -1: none.
int currentType = -1;
std::unique_ptr<EngineSceneRenderer> renderer;

void tearDownRenderer()
{
    TextureManager::destroy();
    RenderManager::destroy();
    renderer.reset();
    currentType = -1;
}

// Processes events until the render window is exposed (only then does an OpenGL window draw).
bool waitUntilExposed()
{
    QWidget* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            window = widget;
    QElapsedTimer clock;
    clock.start();
    while (window && clock.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (window->windowHandle() && window->windowHandle()->isExposed())
            return true;
    }
    return false;
}

// Makes the facade of the render type with a windowed 1024 x 768 window and the scenes'
// textures, unless it is the one in place.
bool useRenderer(int renderType)
{
    if (currentType == renderType)
        return true;
    tearDownRenderer();
    if (!RenderManager::create(renderType))
        return false;
    TextureManager::create(false);
    renderer = std::make_unique<EngineSceneRenderer>();
    if (!RenderManager::createWindow(DisplaySettings(frameWidth, frameHeight, 32, false), nullptr)
        || !waitUntilExposed() || !renderer->addTextures()) {
        tearDownRenderer();
        return false;
    }
    currentType = renderType;
    return true;
}

void engineFrames(benchmark::State& state, int renderType, int sceneIndex)
{
    if (!useRenderer(renderType)) {
        state.SkipWithError("the render window could not be made");
        return;
    }
    const Scene& drawn = scene(sceneIndex);
    const EngineSceneRenderer* drawer = renderer.get();
    const QMetaObject::Connection connection =
        QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::preRender,
                         [drawer, &drawn] { drawer->draw(drawn); });
    for (auto _ : state)
        RenderManager::render(0.016f);
    QObject::disconnect(connection);
    RatioReporter::countFrames(state);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "opengl_bench needs an X server: run it under xvfb-run\n");
        return 1;
    }
    // OpenGL windows need the X server's platform, whatever the other benchmarks use.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PlatformManager::create();

    // Grouped by back-end, so that each window is made once.
    const std::pair<const char*, int> subjects[] = {{"OpenGL", RenderManager::OpenGL},
                                                    {"SoftwareD3D9", RenderManager::Direct3D9}};
    for (const auto& [subject, renderType] : subjects)
        for (int i = 0; i < sceneCount; ++i)
            benchmark::RegisterBenchmark((std::string(subject) + "/" + sceneName(i)).c_str(),
                                         engineFrames, renderType, i)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    registerReferenceBenchmarks();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    tearDownRenderer();
    PlatformManager::destroy();
    return 0;
}
