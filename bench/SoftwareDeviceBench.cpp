// Drives the software Direct3D 9 device directly, as the engine's render back-end drives it,
// on the three cases of BenchScene.h, against the references drawing the same quads
// (ReferenceBenchmarks.h). The device runs with its default number of drawing threads (one a
// core, at most 8) and with one. The benchmarks are named "Device/<case>",
// "DeviceOneThread/<case>", "QPainter/<case>" and "pixman/<case>"; each reports frames per
// second, and the end of the run prints each device run's rate over each reference's
// (RatioReporter).
#include "BenchDevice.h"
#include "BenchScene.h"
#include "RatioReporter.h"
#include "ReferenceBenchmarks.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DrawQueue.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace bench;

namespace {

struct Vertex
{
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
};

// The device set up as the engine's render back-end sets it up, with its textures made.
class DeviceRenderer
{
public:
    DeviceRenderer() : bench(QSize(frameWidth, frameHeight)), device(bench.device())
    {
        for (const QImage& image : sceneImages().layers)
            layers.push_back(bench.makeTexture(image));
        for (const QImage& image : sceneImages().sprites)
            sprites.push_back(bench.makeTexture(image));
        glyphPage = bench.makeTexture(sceneImages().glyphPage);
    }

    ~DeviceRenderer()
    {
        for (IDirect3DTexture9* texture : layers)
            texture->Release();
        for (IDirect3DTexture9* texture : sprites)
            texture->Release();
        glyphPage->Release();
    }

    void draw(const Scene& scene)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        D3DXMATRIX world;
        D3DXMatrixIdentity(&world);
        device->SetTransform(D3DTS_WORLD, &world);
        for (int i = 0; i < scene.layers; ++i) {
            device->SetTexture(0, layers[std::size_t(i)]);
            quad(0, 0, frameWidth, frameHeight, 0, 1, 1, 0.25f, 0xFFFFFFFF);
        }
        for (const Sprite& sprite : scene.sprites) {
            D3DXMATRIX move, turn, centre;
            if (sprite.degrees != 0.0f) {
                D3DXMatrixTranslation(&centre, -32, -32, 0);
                D3DXMatrixRotationZ(&turn, sprite.degrees * D3DX_PI / 180.0f);
                D3DXMatrixTranslation(&move, float(sprite.x + 32), float(sprite.y + 32), 0);
                world = centre * turn * move;
            } else {
                D3DXMatrixTranslation(&world, float(sprite.x), float(sprite.y), 0);
            }
            device->SetTransform(D3DTS_WORLD, &world);
            device->SetTexture(0, sprites[std::size_t(sprite.image)]);
            quad(0, 0, 64, 64, 0, 1, 1, 0, 0xFFFFFFFF);
        }
        D3DXMatrixIdentity(&world);
        device->SetTransform(D3DTS_WORLD, &world);
        device->SetTexture(0, glyphPage);
        for (const Glyph& glyph : scene.glyphs) {
            const float u = float((glyph.cell % glyphsPerRow) * glyphWidth) / 256.0f;
            const float v = float((glyph.cell / glyphsPerRow) * glyphHeight) / 256.0f;
            quad(float(glyph.x), float(glyph.y), float(glyph.x + 8), float(glyph.y + 16), u,
                 1 - v, u + 8 / 256.0f, 1 - v - 16 / 256.0f, glyphColours[glyph.colour]);
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }

private:
    // The back-end's quad: corners moved by -0.5, v = 1 - t.y.
    void quad(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2,
              D3DCOLOR colour)
    {
        const Vertex v[4] = {{x1 - 0.5f, y1 - 0.5f, 0, colour, s1, 1 - t1},
                             {x2 - 0.5f, y1 - 0.5f, 0, colour, s2, 1 - t1},
                             {x1 - 0.5f, y2 - 0.5f, 0, colour, s1, 1 - t2},
                             {x2 - 0.5f, y2 - 0.5f, 0, colour, s2, 1 - t2}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex));
    }

    BenchDevice bench;
    IDirect3DDevice9* device;
    std::vector<IDirect3DTexture9*> layers;
    std::vector<IDirect3DTexture9*> sprites;
    IDirect3DTexture9* glyphPage = nullptr;
};

// Draws the scene of the case on the device with the number of drawing threads (0: the
// device's default, one a core).
void deviceFrames(benchmark::State& state, int sceneIndex, int threads)
{
    DrawQueue::setThreadCount(threads);
    DeviceRenderer renderer;
    const Scene& drawn = scene(sceneIndex);
    for (auto _ : state)
        renderer.draw(drawn);
    RatioReporter::countFrames(state);
    DrawQueue::setThreadCount(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (int i = 0; i < sceneCount; ++i) {
        const std::string name = sceneName(i);
        benchmark::RegisterBenchmark(("Device/" + name).c_str(), deviceFrames, i, 0)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("DeviceOneThread/" + name).c_str(), deviceFrames, i, 1)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    registerReferenceBenchmarks();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
