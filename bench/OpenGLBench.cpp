// The render benchmark's scenes (RenderScenes.h) drawn through RenderManager on the OpenGL
// back-end beside the software Direct3D 9 device, with QPainter drawing the same quads onto a
// QImage as the common reference. The benchmarks are named "OpenGL/<case>",
// "SoftwareD3D9/<case>" and "QPainter/<case>", the cases "scene", "sprites/1000" and
// "sprites/10000"; each reports frames per second, and the end of the run prints each
// subject's rate over QPainter's (FpsRatioReporter).
//
// OpenGL needs an X server: run it under xvfb-run (scripts/run-bench.sh does), where Mesa
// draws with its software rasteriser (llvmpipe unless GALLIUM_DRIVER says otherwise). An
// OpenGL frame ends with the buffer swap, so its time includes showing the frame; the software
// device's Present only stores the frame for its window.
#include "FpsRatioReporter.h"
#include "RenderScenes.h"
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
#include <string>
#include <vector>

namespace {

std::vector<QImage>* sceneImages = nullptr;
int currentType = -1;

void tearDownRenderer()
{
    TextureManager::destroy();
    RenderManager::destroy();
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
    if (!RenderManager::createWindow(DisplaySettings(frameWidth, frameHeight, 32, false), nullptr)
        || !waitUntilExposed() || !addSceneTextures(sceneImages)) {
        tearDownRenderer();
        return false;
    }
    currentType = renderType;
    return true;
}

void engineFrames(benchmark::State& state, int renderType, const std::vector<Quad>* quads)
{
    if (!useRenderer(renderType)) {
        state.SkipWithError("the render window could not be made");
        return;
    }
    const QMetaObject::Connection connection =
        QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::preRender,
                         [quads] { drawWithEngine(*quads, *sceneImages); });
    for (auto _ : state)
        RenderManager::render(0.016f);
    QObject::disconnect(connection);
    FpsRatioReporter::countFrames(state);
}

void painterFrames(benchmark::State& state, const std::vector<Quad>* quads)
{
    QImage frame(frameWidth, frameHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        drawWithPainter(&frame, *quads, *sceneImages);
        benchmark::DoNotOptimize(frame.constBits());
    }
    FpsRatioReporter::countFrames(state);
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

    std::vector<QImage> images = makeImages();
    sceneImages = &images;
    const std::vector<Quad> scene = fullScene();
    const std::vector<Quad> sprites1000 = spriteScene(1000);
    const std::vector<Quad> sprites10000 = spriteScene(10000);
    const std::pair<const char*, const std::vector<Quad>*> scenes[] = {
        {"scene", &scene}, {"sprites/1000", &sprites1000}, {"sprites/10000", &sprites10000}};
    // Grouped by back-end, so that each window is made once.
    const std::pair<const char*, int> subjects[] = {{"OpenGL", RenderManager::OpenGL},
                                                    {"SoftwareD3D9", RenderManager::Direct3D9}};
    for (const auto& [subject, renderType] : subjects)
        for (const auto& [name, quads] : scenes)
            benchmark::RegisterBenchmark((std::string(subject) + "/" + name).c_str(),
                                         engineFrames, renderType, quads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    for (const auto& [name, quads] : scenes)
        benchmark::RegisterBenchmark((std::string("QPainter/") + name).c_str(), painterFrames,
                                     quads)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();

    FpsRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    tearDownRenderer();
    PlatformManager::destroy();
    return 0;
}
