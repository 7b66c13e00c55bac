// Whole 1024 x 768 frames drawn through RenderManager on the software Direct3D 9 device,
// against QPainter drawing the same quads onto a QImage of the same size:
//   scene    three full-screen textured layers, 200 blended 64 x 64 sprites (a quarter of
//            them rotated) and 2,000 8 x 16 glyph quads;
//   sprites  1,000 and 10,000 blended 64 x 64 sprites.
// The benchmarks are named "Engine/<case>" and "QPainter/<case>", the cases "scene",
// "sprites/1000" and "sprites/10000"; each reports frames per second, and the end of the run
// prints the engine's rate over QPainter's for each case (FpsRatioReporter).
#include "FpsRatioReporter.h"
#include "RenderScenes.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureManager.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void engineFrames(benchmark::State& state, const std::vector<Quad>* quads,
                  const std::vector<QImage>* images)
{
    RenderSystem* system = RenderManager::getRenderSystem();
    const QMetaObject::Connection connection = QObject::connect(
        system, &RenderSystem::preRender, [quads, images] { drawWithEngine(*quads, *images); });
    for (auto _ : state)
        RenderManager::render(0.016f);
    QObject::disconnect(connection);
    FpsRatioReporter::countFrames(state);
}

void painterFrames(benchmark::State& state, const std::vector<Quad>* quads,
                   const std::vector<QImage>* images)
{
    QImage frame(frameWidth, frameHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        drawWithPainter(&frame, *quads, *images);
        benchmark::DoNotOptimize(frame.constBits());
    }
    FpsRatioReporter::countFrames(state);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    if (!RenderManager::create(RenderManager::Direct3D9))
        return 1;
    TextureManager::create(false);
    if (!RenderManager::createWindow(DisplaySettings(frameWidth, frameHeight, 32, false), nullptr))
        return 1;
    std::vector<QImage> images = makeImages();
    if (!addSceneTextures(&images))
        return 1;

    const std::vector<Quad> scene = fullScene();
    const std::vector<Quad> sprites1000 = spriteScene(1000);
    const std::vector<Quad> sprites10000 = spriteScene(10000);
    const std::pair<const char*, const std::vector<Quad>*> scenes[] = {
        {"scene", &scene}, {"sprites/1000", &sprites1000}, {"sprites/10000", &sprites10000}};
    for (const auto& [name, quads] : scenes) {
        benchmark::RegisterBenchmark((std::string("Engine/") + name).c_str(), engineFrames, quads,
                                     &images)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("QPainter/") + name).c_str(), painterFrames,
                                     quads, &images)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }

    FpsRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    TextureManager::destroy();
    RenderManager::destroy();
    return 0;
}
