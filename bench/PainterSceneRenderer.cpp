/*
 * Draws a scene onto a frame-sized QImage with QPainter. Construction does the costly work once,
 * converting the shared scene images to the formats drawn from and tinting one glyph page per
 * colour. Each draw then picks from those lists by the indices in the scene: layers, then sprites,
 * then glyphs, so later quads land on top.
 */
#include "PainterSceneRenderer.h"

#include <QPainter>

using namespace bench;

PainterSceneRenderer::PainterSceneRenderer() : target(frameWidth, frameHeight, QImage::Format_RGB32)
{
    const SceneImages& images = sceneImages();
    // The backdrop is opaque: without an alpha channel QPainter copies it.
    for (const QImage& image : images.layers)
        layers.push_back(image.convertToFormat(layers.empty() ? QImage::Format_RGB32
                                                              : QImage::Format_ARGB32_Premultiplied));
    for (const QImage& image : images.sprites)
        sprites.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    for (const std::uint32_t colour : glyphColours)
        glyphPages.push_back(tintedPremultiplied(images.glyphPage, colour));
}

void PainterSceneRenderer::draw(const Scene& scene)
{
    QPainter painter(&target);
    // The opaque backdrop covers the whole frame: a clear under it would be unseen.
    if (scene.layers == 0)
        painter.fillRect(target.rect(), Qt::black);
    for (int i = 0; i < scene.layers; ++i)
        painter.drawImage(QPoint(0, 0), layers[std::size_t(i)], QRect(0, 0, frameWidth, frameHeight));
    const int half = spriteSize / 2;
    for (const Sprite& sprite : scene.sprites) {
        const QImage& image = sprites[std::size_t(sprite.image)];
        if (sprite.degrees == 0.0f) {
            painter.drawImage(QPoint(sprite.x, sprite.y), image);
            continue;
        }
        // The last call applies first: the image is centred on the origin, turned there, then
        // moved to the sprite's centre. Restoring keeps the turn from carrying over to the next
        // sprite.
        painter.save();
        painter.translate(sprite.x + half, sprite.y + half);
        painter.rotate(sprite.degrees);
        painter.drawImage(QPoint(-half, -half), image);
        painter.restore();
    }
    // Cells count along the rows of the page: cell glyphsPerRow is column 0 of row 1.
    for (const Glyph& glyph : scene.glyphs)
        painter.drawImage(QPoint(glyph.x, glyph.y), glyphPages[std::size_t(glyph.colour)],
                          QRect((glyph.cell % glyphsPerRow) * glyphWidth,
                                (glyph.cell / glyphsPerRow) * glyphHeight, glyphWidth, glyphHeight));
}
