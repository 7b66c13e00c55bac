#pragma once

#include "BenchScene.h"

#include <QImage>

#include <vector>

typedef union pixman_image pixman_image_t;

// The pixman reference (cairo's compositing core): draws a scene's quads onto a Format_RGB32
// QImage with pixman's OVER operator from the opaque backdrop without alpha, other images
// premultiplied and glyph pages tinted in advance, rotated sprites through a transform, all
// with nearest sampling.
class PixmanSceneRenderer
{
public:
    PixmanSceneRenderer();
    ~PixmanSceneRenderer();
    PixmanSceneRenderer(const PixmanSceneRenderer&) = delete;
    PixmanSceneRenderer& operator=(const PixmanSceneRenderer&) = delete;

    // Draws the scene's layers, sprites and glyphs in order, on a frame cleared to black first
    // when no backdrop covers it.
    void draw(const bench::Scene& scene);

    // The frame last drawn.
    const QImage& frame() const { return target; }

private:
    // A pixman image over the pixels of image (which must outlive it).
    static pixman_image_t* wrap(QImage& image, bool hasAlpha);
    void drawRotated(const bench::Sprite& sprite);

    QImage target;
    pixman_image_t* targetImage;
    std::vector<QImage> pixels; // the premultiplied images below point into these
    std::vector<pixman_image_t*> layers;
    std::vector<pixman_image_t*> sprites;
    std::vector<pixman_image_t*> rotatedSprites; // the same pixels, with a transform set per draw
    std::vector<pixman_image_t*> glyphPages;
};
