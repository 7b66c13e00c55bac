/*
 * Draws the textures in memory with QPainter and describes each scene as a plain list of quads,
 * which two renderers then walk in the same order, so later quads cover earlier ones. A quad's
 * texture number indexes both the image list and textureNames, so the enum, the names and
 * makeImages must keep one order. Textures must be registered by addSceneTextures before
 * drawWithEngine binds them by name; that renderer reads the images only for their sizes, while
 * drawWithPainter copies their pixels.
 */
#include "RenderScenes.h"

#include "engine/render/RenderManager.h"
#include "engine/render/TextureManager.h"

#include <QPainter>
#include <QRadialGradient>

const char* const textureNames[TextureCount] = {"layer0", "layer1", "layer2", "sprite", "glyphs"};

namespace {

QImage makeLayer(int index)
{
    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the blocks of layers 1 and 2 leave gaps that
    // must let the layer below show through.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (index == 0) {
        QLinearGradient gradient(0, 0, 1024, 1024);
        gradient.setColorAt(0, QColor(30, 60, 120));
        gradient.setColorAt(1, QColor(200, 150, 60));
        painter.fillRect(image.rect(), gradient);
    } else {
        // The remainders keep each block inside the image (at most 959 + 64 = 1023) and i < 40
        // keeps the colours in range (255 - 6 * 39 = 21). Block 1 of layer 1 starts at (228, 124).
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
    // The 32 x 16 cells of 8 x 16 fill the page exactly; the characters cycle through codes 33 to
    // 126.
    for (int i = 0; i < 512; ++i)
        painter.drawText(QRect(i % 32 * 8, i / 32 * 16, 8, 16), Qt::AlignCenter,
                         QString(QChar(33 + i % 94)));
    return image;
}

} // namespace

std::vector<QImage> makeImages()
{
    return {makeLayer(0), makeLayer(1), makeLayer(2), makeSprite(), makeGlyphPage()};
}

namespace {

// A fixed pseudo-random sequence, so that both renderers draw the same scene on every run.
class Sequence
{
public:
    int next(int limit)
    {
        // Unsigned overflow wraps, which the sequence relies on. The lowest bit merely alternates
        // from call to call, so the low 8 bits are dropped before the remainder. The result is 0
        // to limit - 1; limit must be positive.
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
        // An angle is drawn from the sequence only for every fourth sprite when rotating, so the
        // two scenes' sprite positions diverge after the first sprite.
        const float angle = rotateQuarter && i % 4 == 0 ? float(random->next(360)) : 0.0f;
        quads->push_back({target, QRectF(0, 0, 64, 64), Sprite, 0.8f, angle});
    }
}

} // namespace

bool addSceneTextures(std::vector<QImage>* images)
{
    for (int i = 0; i < TextureCount; ++i)
        if (!TextureManager::addTexture(textureNames[i], &(*images)[i], false, 0))
            return false;
    return true;
}

std::vector<Quad> fullScene()
{
    std::vector<Quad> quads;
    for (int layer = Layer0; layer <= Layer2; ++layer)
        quads.push_back({QRectF(0, 0, frameWidth, frameHeight), QRectF(0, 0, 1024, 768), layer,
                         1.0f, 0.0f});
    Sequence random;
    addSprites(&quads, 200, &random, true);
    // Rows hold 120 glyphs: number 1999 lands in column 79 of row 16, at (664, 320). A random cell
    // 100 reads the page at (32, 48).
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
        // Texture coordinates run upwards from the bottom, hence 1 - y: page cell 100 gives
        // (0.125, 0.8125) to (0.15625, 0.75).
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
        // The quad is centred on the origin so that it turns about its own middle; popping the
        // matrix keeps the turn from reaching the next quad.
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
        // The sign is reversed because a turn about (0, 0, -1) is the opposite turn about the
        // positive z axis.
        painter.rotate(-q.angle);
        painter.drawImage(QRectF(-q.target.width() / 2, -q.target.height() / 2, q.target.width(),
                                 q.target.height()),
                          images[q.texture], q.source);
        painter.restore();
    }
}
