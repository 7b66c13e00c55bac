/*
 * Draws a scene with pixman from images prepared once. The constructor converts or tints each
 * scene image into a QImage it keeps and wraps those pixels as pixman images, in lists that the
 * scene's indices select from. Drawing composites layers, then sprites, then glyphs onto the
 * wrapped target; a sprite with an angle goes through drawRotated, which sets a fresh transform on
 * a separate wrapper of the same pixels.
 */
#include "PixmanSceneRenderer.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

using namespace bench;

PixmanSceneRenderer::PixmanSceneRenderer() : target(frameWidth, frameHeight, QImage::Format_RGB32)
{
    targetImage = wrap(target, false);
    const SceneImages& images = sceneImages();
    // Reserved first: the pixman images keep pointers into these QImages.
    pixels.reserve(images.layers.size() + images.sprites.size() + std::size(glyphColours));
    // The backdrop is opaque: without an alpha channel pixman copies it.
    for (const QImage& image : images.layers) {
        // The first layer is the backdrop: the list is still empty when it is reached.
        const bool backdrop = layers.empty();
        pixels.push_back(image.convertToFormat(backdrop ? QImage::Format_RGB32
                                                        : QImage::Format_ARGB32_Premultiplied));
        layers.push_back(wrap(pixels.back(), !backdrop));
    }
    for (const QImage& image : images.sprites) {
        pixels.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        sprites.push_back(wrap(pixels.back(), true));
        // A transform stays on a pixman image once set, so turned sprites get their own wrapper
        // and the plain one keeps copying pixels straight. The filter and repeat mode never change
        // and are set here once.
        rotatedSprites.push_back(wrap(pixels.back(), true));
        pixman_image_set_filter(rotatedSprites.back(), PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(rotatedSprites.back(), PIXMAN_REPEAT_NONE);
    }
    for (const std::uint32_t colour : glyphColours) {
        pixels.push_back(tintedPremultiplied(images.glyphPage, colour));
        glyphPages.push_back(wrap(pixels.back(), true));
    }
}

PixmanSceneRenderer::~PixmanSceneRenderer()
{
    // The wrappers are released while the QImages they point into still exist, as members are
    // destroyed after this body.
    for (auto* list : {&layers, &sprites, &rotatedSprites, &glyphPages})
        for (pixman_image_t* image : *list)
            pixman_image_unref(image);
    pixman_image_unref(targetImage);
}

pixman_image_t* PixmanSceneRenderer::wrap(QImage& image, bool hasAlpha)
{
    // The non-const bits() first gives a QImage that shares its pixels a buffer of its own, so
    // drawing never writes into another image's data and wrapping the same QImage twice yields the
    // same pixels.
    return pixman_image_create_bits(hasAlpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, image.width(),
                                    image.height(), reinterpret_cast<uint32_t*>(image.bits()),
                                    int(image.bytesPerLine()));
}

void PixmanSceneRenderer::draw(const Scene& scene)
{
    // The opaque backdrop covers the whole frame: a clear under it would be unseen.
    if (scene.layers == 0)
        pixman_fill(reinterpret_cast<uint32_t*>(target.bits()), int(target.bytesPerLine() / 4), 32,
                    0, 0, frameWidth, frameHeight, 0xFF000000);
    for (int i = 0; i < scene.layers; ++i)
        pixman_image_composite32(PIXMAN_OP_OVER, layers[std::size_t(i)], nullptr, targetImage, 0, 0,
                                 0, 0, 0, 0, frameWidth, frameHeight);
    for (const Sprite& sprite : scene.sprites) {
        if (sprite.degrees != 0.0f) {
            drawRotated(sprite);
            continue;
        }
        pixman_image_composite32(PIXMAN_OP_OVER, sprites[std::size_t(sprite.image)], nullptr,
                                 targetImage, 0, 0, 0, 0, sprite.x, sprite.y, spriteSize, spriteSize);
    }
    // The cell number gives the source corner in the page: the remainder is the column, the
    // quotient the row.
    for (const Glyph& glyph : scene.glyphs)
        pixman_image_composite32(PIXMAN_OP_OVER, glyphPages[std::size_t(glyph.colour)], nullptr,
                                 targetImage, (glyph.cell % glyphsPerRow) * glyphWidth,
                                 (glyph.cell / glyphsPerRow) * glyphHeight, 0, 0, glyph.x, glyph.y,
                                 glyphWidth, glyphHeight);
}

// Source coordinates are those of the frame; the transform takes a frame point back into the
// sprite: turned back about the sprite's centre and moved to the image's centre.
void PixmanSceneRenderer::drawRotated(const Sprite& sprite)
{
    const double half = spriteSize / 2.0;
    const double cx = sprite.x + half, cy = sprite.y + half;
    const double radians = sprite.degrees * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    pixman_f_transform inverse;
    inverse.m[0][0] = c;
    inverse.m[0][1] = s;
    // The offsets make the sprite's centre (cx, cy) land on (half, half) in the image. At 90
    // degrees c is 0 and s is 1, so the frame point (cx + 10, cy) reads from (half, half - 10):
    // what was above the centre now shows to its right.
    inverse.m[0][2] = -c * cx - s * cy + half;
    inverse.m[1][0] = -s;
    inverse.m[1][1] = c;
    inverse.m[1][2] = s * cx - c * cy + half;
    inverse.m[2][0] = inverse.m[2][1] = 0.0;
    inverse.m[2][2] = 1.0;
    pixman_transform transform;
    pixman_transform_from_pixman_f_transform(&transform, &inverse);
    pixman_image_t* image = rotatedSprites[std::size_t(sprite.image)];
    pixman_image_set_transform(image, &transform);
    // The turned square's bounds, within the frame.
    const int reach = int(std::ceil(half * (std::fabs(c) + std::fabs(s))));
    const int left = std::max(0, int(cx) - reach), top = std::max(0, int(cy) - reach);
    const int right = std::min(frameWidth, int(cx) + reach), bottom = std::min(frameHeight, int(cy) + reach);
    // The source offset equals the target position because the transform takes frame coordinates;
    // clipping the bounds therefore needs no other correction.
    pixman_image_composite32(PIXMAN_OP_OVER, image, nullptr, targetImage, left, top, 0, 0, left, top,
                             right - left, bottom - top);
}
