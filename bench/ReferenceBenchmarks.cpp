/*
 * Registers each scene as one benchmark per reference renderer, both running the same templated
 * loop so that their times compare directly.
 */
#include "ReferenceBenchmarks.h"

#include "BenchScene.h"
#include "RatioReporter.h"
#include "PainterSceneRenderer.h"
#include "PixmanSceneRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

template <class Renderer>
void referenceFrames(benchmark::State& state, int sceneIndex)
{
    // Built before the timed loop, so converting and tinting the images does not count towards the
    // frame time.
    Renderer renderer;
    const bench::Scene& scene = bench::scene(sceneIndex);
    for (auto _ : state) {
        renderer.draw(scene);
        // Handing the pixels to the benchmark library keeps the compiler from dropping the drawing
        // as unused.
        benchmark::DoNotOptimize(renderer.frame().constBits());
    }
    RatioReporter::countFrames(state);
}

} // namespace

void registerReferenceBenchmarks()
{
    for (int i = 0; i < bench::sceneCount; ++i) {
        const std::string name = bench::sceneName(i);
        benchmark::RegisterBenchmark(("QPainter/" + name).c_str(), referenceFrames<PainterSceneRenderer>, i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("pixman/" + name).c_str(), referenceFrames<PixmanSceneRenderer>, i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}
