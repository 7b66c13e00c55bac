// Whole 1024 x 768 frames drawn through RenderManager on the software Direct3D 9 device,
// against QPainter drawing the same quads onto a QImage of the same size:
//   scene    three full-screen textured layers, 200 blended 64 x 64 sprites (a quarter of
//            them rotated) and 2,000 8 x 16 glyph quads;
//   sprites  1,000 and 10,000 blended 64 x 64 sprites.
// The benchmarks are named "Engine/<case>" and "QPainter/<case>", the cases "scene",
// "sprites/1000" and "sprites/10000"; each reports frames per second, and the end of the run
// prints the engine's rate over QPainter's for each case (FpsRatioReporter).
#include "FpsRatioReporter.h"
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

constexpr int frameWidth = 1024;
constexpr int frameHeight = 768;

// One quad of a scene: where it goes, which part of which texture it shows (in texel
// coordinates, origin top-left), its opacity and its turn in degrees about (0, 0, -1).
struct Quad
{
    QRectF target;
    QRectF source;
    int texture;
    float alpha;
    float angle;
};

enum TextureId { Layer0, Layer1, Layer2, Sprite, Glyphs, TextureCount };
const char* const textureNames[TextureCount] = {"layer0", "layer1", "layer2", "sprite", "glyphs"};

QImage makeLayer(int index)
{
    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (index == 0) {
        QLinearGradient gradient(0, 0, 1024, 1024);
        gradient.setColorAt(0, QColor(30, 60, 120));
        gradient.setColorAt(1, QColor(200, 150, 60));
        painter.fillRect(image.rect(), gradient);
    } else {
        for (int i = 0; i < 40; ++i)
            painter.fillRect(QRect((i * 97 + index * 131) % 960, (i * 53 + index * 71) % 960, 64, 48),
                             QColor(40 * index, 255 - 6 * i, 6 * i, 160));
    }
    return image;
}

QImage makeSprite()
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QRadialGradient gradient(32, 32, 32);
    gradient.setColorAt(0, QColor(255, 240, 200, 255));
    gradient.setColorAt(1, QColor(255, 120, 0, 0));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(image.rect());
    return image;
}

QImage makeGlyphPage()
{
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(12);
    painter.setFont(font);
    for (int i = 0; i < 512; ++i)
        painter.drawText(QRect(i % 32 * 8, i / 32 * 16, 8, 16), Qt::AlignCenter,
                         QString(QChar(33 + i % 94)));
    return image;
}

std::vector<QImage> makeImages()
{
    return {makeLayer(0), makeLayer(1), makeLayer(2), makeSprite(), makeGlyphPage()};
}

// A fixed pseudo-random sequence, so that both renderers draw the same scene on every run.
class Sequence
{
public:
    int next(int limit)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % unsigned(limit));
    }

private:
    unsigned state = 12345u;
};

void addSprites(std::vector<Quad>* quads, int count, Sequence* random, bool rotateQuarter)
{
    for (int i = 0; i < count; ++i) {
        const QRectF target(random->next(frameWidth - 64), random->next(frameHeight - 64), 64, 64);
        const float angle = rotateQuarter && i % 4 == 0 ? float(random->next(360)) : 0.0f;
        quads->push_back({target, QRectF(0, 0, 64, 64), Sprite, 0.8f, angle});
    }
}

std::vector<Quad> fullScene()
{
    std::vector<Quad> quads;
    for (int layer = Layer0; layer <= Layer2; ++layer)
        quads.push_back({QRectF(0, 0, frameWidth, frameHeight), QRectF(0, 0, 1024, 768), layer,
                         1.0f, 0.0f});
    Sequence random;
    addSprites(&quads, 200, &random, true);
    for (int i = 0; i < 2000; ++i) {
        const int glyph = random.next(512);
        quads.push_back({QRectF(i % 120 * 8 + 32, i / 120 * 16 + 64, 8, 16),
                         QRectF(glyph % 32 * 8, glyph / 32 * 16, 8, 16), Glyphs, 1.0f, 0.0f});
    }
    return quads;
}

std::vector<Quad> spriteScene(int count)
{
    std::vector<Quad> quads;
    Sequence random;
    addSprites(&quads, count, &random, false);
    return quads;
}

void drawWithEngine(const std::vector<Quad>& quads, const std::vector<QImage>& images)
{
    for (const Quad& q : quads) {
        const QImage& image = images[q.texture];
        TextureManager::bindTexture(textureNames[q.texture]);
        RenderManager::setColor(1.0f, 1.0f, 1.0f, q.alpha);
        const Float2 tex1{float(q.source.left() / image.width()),
                          float(1.0 - q.source.top() / image.height())};
        const Float2 tex2{float(q.source.right() / image.width()),
                          float(1.0 - q.source.bottom() / image.height())};
        if (q.angle == 0.0f) {
            RenderManager::drawTexturedQuad(Float2{float(q.target.left()), float(q.target.top())},
                                            Float2{float(q.target.right()), float(q.target.bottom())},
                                            tex1, tex2);
            continue;
        }
        const float halfWidth = float(q.target.width() / 2), halfHeight = float(q.target.height() / 2);
        RenderManager::pushMatrix();
        RenderManager::translate(float(q.target.center().x()), float(q.target.center().y()), 0.0f);
        RenderManager::rotate(q.angle, 0.0f, 0.0f, -1.0f);
        RenderManager::drawTexturedQuad(Float2{-halfWidth, -halfHeight}, Float2{halfWidth, halfHeight},
                                        tex1, tex2);
        RenderManager::popMatrix();
    }
}

void drawWithPainter(QImage* frame, const std::vector<Quad>& quads, const std::vector<QImage>& images)
{
    frame->fill(Qt::black);
    QPainter painter(frame);
    for (const Quad& q : quads) {
        painter.setOpacity(q.alpha);
        if (q.angle == 0.0f) {
            painter.drawImage(q.target, images[q.texture], q.source);
            continue;
        }
        painter.save();
        painter.translate(q.target.center());
        painter.rotate(-q.angle);
        painter.drawImage(QRectF(-q.target.width() / 2, -q.target.height() / 2, q.target.width(),
                                 q.target.height()),
                          images[q.texture], q.source);
        painter.restore();
    }
}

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
    for (int i = 0; i < TextureCount; ++i)
        if (!TextureManager::addTexture(textureNames[i], &images[i], false, 0))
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
