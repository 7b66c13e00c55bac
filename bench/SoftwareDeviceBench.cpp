// Compares the software Direct3D 9 device with QPainter drawing the same quads into a
// 1024 x 768 frame: a game scene (three full-screen layers, 200 blended 64 x 64 sprites of
// which a quarter rotated, 2,000 coloured 8 x 16 glyphs) and screens of 1,000 and 10,000
// blended sprites. Both use nearest filtering, as every texture of the engine does. The
// QPainter side gets its fastest inputs: premultiplied images and glyph pages tinted in
// advance. The device runs with its default number of drawing threads (one a core) and with
// one. The benchmarks are named "Device/<case>", "DeviceOneThread/<case>" and
// "QPainter/<case>", the cases "scene", "sprites/1000" and "sprites/10000"; each reports frames
// per second, and the end of the run prints each device run's rate over QPainter's for each
// case (FpsRatioReporter).
#include "FpsRatioReporter.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/DrawQueue.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int frameWidth = 1024;
constexpr int frameHeight = 768;

struct Sprite
{
    int x;
    int y;
    int image;
    float degrees; // 0: unrotated
};

struct Glyph
{
    int x;
    int y;
    int cell;
    int colour;
};

struct Scene
{
    int layers = 0;
    std::vector<Sprite> sprites;
    std::vector<Glyph> glyphs;
};

const D3DCOLOR glyphColours[] = {0xFFFFFFFF, 0xFFFFD040, 0xFF80C0FF, 0xFFFF6060};

// A fixed pseudo-random sequence, so every run draws the same frame.
class Sequence
{
public:
    int next(int range)
    {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % unsigned(range));
    }

private:
    unsigned state = 12345;
};

Scene makeScene(int layers, int sprites, int glyphs)
{
    Scene scene;
    scene.layers = layers;
    Sequence random;
    for (int i = 0; i < sprites; ++i) {
        const bool rotated = layers > 0 && i % 4 == 3;
        scene.sprites.push_back(Sprite{random.next(frameWidth - 64), random.next(frameHeight - 64),
                                       i % 4, rotated ? float(random.next(360)) : 0.0f});
    }
    for (int i = 0; i < glyphs; ++i)
        scene.glyphs.push_back(Glyph{(i % 100) * 10, 20 + (i / 100) * 36, random.next(256), i % 4});
    return scene;
}

// Three layers: an opaque backdrop and two partly transparent ones, 1024 x 1024.
QImage makeLayer(int index)
{
    QImage image(1024, 1024, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = index == 0 ? 255 : ((x / 64 + y / 64 + index) % 3) * 127;
            row[x] = qRgba((x + index * 50) & 255, (y * 2) & 255, (x ^ y) & 255, alpha);
        }
    }
    return image;
}

// A 64 x 64 ball with a soft edge.
QImage makeSprite(int index)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double distance = std::hypot(x - 31.5, y - 31.5);
            const int alpha = distance > 31 ? 0 : (distance > 24 ? int((31 - distance) * 36) : 255);
            image.setPixel(x, y, qRgba(60 * index + 40, 255 - x * 3, y * 4, alpha));
        }
    return image;
}

// A 256 x 256 page of 8 x 16 glyph cells: white shapes on transparency.
QImage makeGlyphPage()
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int cell = 0; cell < 256; ++cell) {
        const int cx = (cell % 32) * 8, cy = (cell / 32) * 16;
        for (int y = 2; y < 14; ++y)
            for (int x = 1; x < 7; ++x)
                if ((x * 7 + y * 3 + cell) % 4 != 0)
                    image.setPixel(cx + x, cy + y, qRgba(255, 255, 255, (x + y + cell) % 2 ? 255 : 160));
    }
    return image;
}

QImage tinted(const QImage& page, D3DCOLOR colour)
{
    QImage result = page.copy();
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            row[x] = qRgba(qRed(row[x]) * qRed(colour) / 255, qGreen(row[x]) * qGreen(colour) / 255,
                           qBlue(row[x]) * qBlue(colour) / 255, qAlpha(row[x]));
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

struct Images
{
    std::vector<QImage> layers;
    std::vector<QImage> sprites;
    QImage glyphPage;
    Images()
    {
        for (int i = 0; i < 3; ++i)
            layers.push_back(makeLayer(i));
        for (int i = 0; i < 4; ++i)
            sprites.push_back(makeSprite(i));
        glyphPage = makeGlyphPage();
    }
};

const Images& images()
{
    static const Images all;
    return all;
}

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
    DeviceRenderer()
    {
        m_window.resize(frameWidth, frameHeight);
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = frameWidth;
        parameters.BackBufferHeight = frameHeight;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.BackBufferCount = 1;
        parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
        parameters.hDeviceWindow = &m_window;
        parameters.Windowed = TRUE;
        m_direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &m_window,
                                 D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &m_device);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        D3DXMATRIX projection;
        D3DXMatrixOrthoOffCenterRH(&projection, 0, frameWidth, frameHeight, 0, -100, 0);
        m_device->SetTransform(D3DTS_PROJECTION, &projection);
        m_device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        m_device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
        for (const QImage& image : images().layers)
            m_layers.push_back(makeTexture(image));
        for (const QImage& image : images().sprites)
            m_sprites.push_back(makeTexture(image));
        m_glyphPage = makeTexture(images().glyphPage);
    }

    ~DeviceRenderer()
    {
        for (IDirect3DTexture9* texture : m_layers)
            texture->Release();
        for (IDirect3DTexture9* texture : m_sprites)
            texture->Release();
        m_glyphPage->Release();
        m_device->Release();
        m_direct3D->Release();
    }

    void draw(const Scene& scene)
    {
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        m_device->BeginScene();
        D3DXMATRIX world;
        D3DXMatrixIdentity(&world);
        m_device->SetTransform(D3DTS_WORLD, &world);
        for (int i = 0; i < scene.layers; ++i) {
            m_device->SetTexture(0, m_layers[std::size_t(i)]);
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
            m_device->SetTransform(D3DTS_WORLD, &world);
            m_device->SetTexture(0, m_sprites[std::size_t(sprite.image)]);
            quad(0, 0, 64, 64, 0, 1, 1, 0, 0xFFFFFFFF);
        }
        D3DXMatrixIdentity(&world);
        m_device->SetTransform(D3DTS_WORLD, &world);
        m_device->SetTexture(0, m_glyphPage);
        for (const Glyph& glyph : scene.glyphs) {
            const float u = (glyph.cell % 32) * 8 / 256.0f, v = (glyph.cell / 32) * 16 / 256.0f;
            quad(float(glyph.x), float(glyph.y), float(glyph.x + 8), float(glyph.y + 16), u,
                 1 - v, u + 8 / 256.0f, 1 - v - 16 / 256.0f, glyphColours[glyph.colour]);
        }
        m_device->EndScene();
        m_device->Present(nullptr, nullptr, nullptr, nullptr);
    }

private:
    IDirect3DTexture9* makeTexture(const QImage& image)
    {
        IDirect3DTexture9* texture = nullptr;
        m_device->CreateTexture(UINT(image.width()), UINT(image.height()), 1, 0, D3DFMT_A8R8G8B8,
                                D3DPOOL_MANAGED, &texture, nullptr);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(static_cast<char*>(locked.pBits) + y * locked.Pitch, image.constScanLine(y),
                        std::size_t(image.width()) * 4);
        texture->UnlockRect(0);
        return texture;
    }

    // The back-end's quad: corners moved by -0.5, v = 1 - t.y.
    void quad(float x1, float y1, float x2, float y2, float s1, float t1, float s2, float t2,
              D3DCOLOR colour)
    {
        const Vertex v[4] = {{x1 - 0.5f, y1 - 0.5f, 0, colour, s1, 1 - t1},
                             {x2 - 0.5f, y1 - 0.5f, 0, colour, s2, 1 - t1},
                             {x1 - 0.5f, y2 - 0.5f, 0, colour, s1, 1 - t2},
                             {x2 - 0.5f, y2 - 0.5f, 0, colour, s2, 1 - t2}};
        m_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex));
    }

    QWidget m_window;
    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    std::vector<IDirect3DTexture9*> m_layers;
    std::vector<IDirect3DTexture9*> m_sprites;
    IDirect3DTexture9* m_glyphPage = nullptr;
};

class PainterRenderer
{
public:
    PainterRenderer() : m_frame(frameWidth, frameHeight, QImage::Format_RGB32)
    {
        for (const QImage& image : images().layers)
            m_layers.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        for (const QImage& image : images().sprites)
            m_sprites.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        for (const D3DCOLOR colour : glyphColours)
            m_glyphPages.push_back(tinted(images().glyphPage, colour));
    }

    void draw(const Scene& scene)
    {
        QPainter painter(&m_frame);
        painter.fillRect(m_frame.rect(), Qt::black);
        for (int i = 0; i < scene.layers; ++i)
            painter.drawImage(QPoint(0, 0), m_layers[std::size_t(i)], QRect(0, 0, frameWidth, frameHeight));
        for (const Sprite& sprite : scene.sprites) {
            const QImage& image = m_sprites[std::size_t(sprite.image)];
            if (sprite.degrees != 0.0f) {
                painter.save();
                painter.translate(sprite.x + 32, sprite.y + 32);
                painter.rotate(sprite.degrees);
                painter.drawImage(QPoint(-32, -32), image);
                painter.restore();
            } else {
                painter.drawImage(QPoint(sprite.x, sprite.y), image);
            }
        }
        for (const Glyph& glyph : scene.glyphs)
            painter.drawImage(QPoint(glyph.x, glyph.y), m_glyphPages[std::size_t(glyph.colour)],
                              QRect((glyph.cell % 32) * 8, (glyph.cell / 32) * 16, 8, 16));
    }

private:
    QImage m_frame;
    std::vector<QImage> m_layers;
    std::vector<QImage> m_sprites;
    std::vector<QImage> m_glyphPages;
};

const Scene& sceneFor(int index)
{
    static const Scene scenes[] = {makeScene(3, 200, 2000), makeScene(0, 1000, 0),
                                   makeScene(0, 10000, 0)};
    return scenes[index];
}

// Draws the scene of the case on the device with the number of drawing threads (0: the
// device's default, one a core).
void deviceFrames(benchmark::State& state, int sceneIndex, int threads)
{
    DrawQueue::setThreadCount(threads);
    DeviceRenderer renderer;
    const Scene& scene = sceneFor(sceneIndex);
    for (auto _ : state)
        renderer.draw(scene);
    FpsRatioReporter::countFrames(state);
}

void painterFrames(benchmark::State& state, int sceneIndex)
{
    PainterRenderer renderer;
    const Scene& scene = sceneFor(sceneIndex);
    for (auto _ : state)
        renderer.draw(scene);
    FpsRatioReporter::countFrames(state);
}

const char* const caseNames[] = {"scene", "sprites/1000", "sprites/10000"};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (int i = 0; i < 3; ++i) {
        const std::string name = caseNames[i];
        benchmark::RegisterBenchmark(("Device/" + name).c_str(), deviceFrames, i, 0)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("DeviceOneThread/" + name).c_str(), deviceFrames, i, 1)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("QPainter/" + name).c_str(), painterFrames, i)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    FpsRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
