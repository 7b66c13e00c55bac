#pragma once

#include "BenchScene.h"

#include <QImage>

#include <vector>

// The QPainter reference: draws a scene's quads onto a Format_RGB32 QImage with QPainter, from
// its fastest inputs (the opaque backdrop without alpha, other images premultiplied, glyph
// pages tinted in advance) with nearest sampling, as the engine draws them.
class PainterSceneRenderer
{
public:
    PainterSceneRenderer();

    // Draws the scene's layers, sprites and glyphs in order, on a frame cleared to black first
    // when no backdrop covers it.
    void draw(const bench::Scene& scene);

    // The frame last drawn.
    const QImage& frame() const { return target; }

private:
    QImage target;
    std::vector<QImage> layers;
    std::vector<QImage> sprites;
    std::vector<QImage> glyphPages; // one for each of bench::glyphColours
};
