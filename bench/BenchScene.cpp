/*
 * Builds the benchmark's images and quad lists from arithmetic alone, so no asset files are needed
 * and each run gets identical input. Scenes refer to images, glyph cells and tints by index.
 * Scenes and images are built on first use in function-local statics and handed out as const
 * references, so all drawers share one copy.
 */
#include "BenchScene.h"

#include <cmath>

namespace bench {

const std::uint32_t glyphColours[4] = {0xFFFFFFFF, 0xFFFFD040, 0xFF80C0FF, 0xFFFF6060};

namespace {

// A fixed pseudo-random sequence, so every run draws the same frame.
class Sequence
{
public:
    // Gives 0 to range - 1 for a positive range. The unsigned state wraps on overflow, and its low
    // 8 bits are dropped because in such a generator they repeat after short periods.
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
        // Turns sprites 3, 7, 11 and so on, 50 out of 200, and only in scenes with layers. They
        // all use image 3, as the image index is i % 4 too.
        const bool rotated = layers > 0 && i % 4 == 3;
        // Braces evaluate their values left to right, so x always takes its number before y. The
        // ranges of 960 and 704 keep an unturned sprite wholly inside the frame.
        scene.sprites.push_back(Sprite{random.next(frameWidth - spriteSize),
                                       random.next(frameHeight - spriteSize), i % 4,
                                       rotated ? float(random.next(360)) : 0.0f});
    }
    for (int i = 0; i < glyphs; ++i)
        scene.glyphs.push_back(Glyph{(i % 100) * 10, 20 + (i / 100) * 36, random.next(256), i % 4});
    return scene;
}

QImage makeLayer(int index)
{
    QImage image(1024, 1024, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Layers above the first are chequered in 64-pixel squares with alpha 0, 127 or 254:
            // in layer 1 the squares along the top run 127, 254, 0 and repeat.
            const int alpha = index == 0 ? 255 : ((x / 64 + y / 64 + index) % 3) * 127;
            row[x] = qRgba((x + index * 50) & 255, (y * 2) & 255, (x ^ y) & 255, alpha);
        }
    }
    return image;
}

QImage makeSprite(int index)
{
    QImage image(spriteSize, spriteSize, QImage::Format_ARGB32);
    for (int y = 0; y < spriteSize; ++y)
        for (int x = 0; x < spriteSize; ++x) {
            const double distance = std::hypot(x - 31.5, y - 31.5);
            // Opaque up to 24 pixels from the centre, then fading out by 31: at distance 30 alpha
            // is 36.
            const int alpha = distance > 31 ? 0 : (distance > 24 ? int((31 - distance) * 36) : 255);
            image.setPixel(x, y, qRgba(60 * index + 40, 255 - x * 3, y * 4, alpha));
        }
    return image;
}

QImage makeGlyphPage()
{
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int cell = 0; cell < 256; ++cell) {
        // Cell 33 is the second of the second row, at (8, 16).
        const int cx = (cell % glyphsPerRow) * glyphWidth, cy = (cell / glyphsPerRow) * glyphHeight;
        // Pixels at the cell's border stay transparent, which separates neighbouring glyphs.
        for (int y = 2; y < 14; ++y)
            for (int x = 1; x < 7; ++x)
                if ((x * 7 + y * 3 + cell) % 4 != 0)
                    image.setPixel(cx + x, cy + y, qRgba(255, 255, 255, (x + y + cell) % 2 ? 255 : 160));
    }
    return image;
}

SceneImages makeImages()
{
    SceneImages images;
    for (int i = 0; i < 3; ++i)
        images.layers.push_back(makeLayer(i));
    for (int i = 0; i < 4; ++i)
        images.sprites.push_back(makeSprite(i));
    images.glyphPage = makeGlyphPage();
    return images;
}

} // namespace

const SceneImages& sceneImages()
{
    static const SceneImages images = makeImages();
    return images;
}

const char* sceneName(int index)
{
    // Same order as the scenes in scene(); the index must be below sceneCount.
    static const char* const names[sceneCount] = {"scene", "sprites/1000", "sprites/10000"};
    return names[index];
}

const Scene& scene(int index)
{
    static const Scene scenes[sceneCount] = {makeScene(3, 200, 2000), makeScene(0, 1000, 0),
                                             makeScene(0, 10000, 0)};
    return scenes[index];
}

QImage tintedPremultiplied(const QImage& page, std::uint32_t colour)
{
    // Tinting works on plain channels and premultiplies only at the end. A white pixel of alpha
    // 160 under 0xFFFFD040 becomes (255, 208, 64) with alpha 160 before that last step.
    QImage result = page.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            row[x] = qRgba(qRed(row[x]) * qRed(colour) / 255, qGreen(row[x]) * qGreen(colour) / 255,
                           qBlue(row[x]) * qBlue(colour) / 255, qAlpha(row[x]) * qAlpha(colour) / 255);
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace bench
