#pragma once

#include "FrameSources.h"
#include "RecordedFrame.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include <vector>

// The QPainter reference of a recorded frame: draws the frame's quads in order onto a
// Format_RGB32 QImage, as a user of QPainter would draw them. Each textured quad is drawn from
// its texture tinted in advance (FrameSources): a plain copy (upright, one texel a pixel, on
// whole pixels) with drawImage at a point, any other through its texel-to-screen transform,
// nearest or smooth as the device sampled it. Flat quads on whole pixels are filled as
// rectangles, others as polygons. The frame is cleared to black first unless the opaque quads
// that start it hide all of it (FrameSources::hideFrame). What each quad needs is worked out
// once.
class PainterFrameReplayer
{
public:
    // Prepares the frame's quads for a target of the size; the frame must outlive the replayer.
    PainterFrameReplayer(const bench::RecordedFrame& frame, QSize size);

    // Clears the target where needed and draws every quad.
    void draw();

    // The frame last drawn.
    const QImage& frame() const { return target; }

    // The number of quads drawn as plain copies.
    int plainCopies() const;

private:
    struct Quad
    {
        const QImage* image = nullptr; // null: a flat quad
        bool copy = false;             // a plain copy of source to at
        QPoint at;
        QTransform transform;          // texels to screen, when not a copy
        QRectF source;
        bool smooth = false;
        QColor colour;                 // of a flat quad
        bool rectangle = false;        // a flat quad on whole pixels, filling area
        QRect area;
        QPolygonF polygon;             // of any other flat quad on the screen
    };

    // The QPainter quad of a recorded one; false when it draws nothing.
    bool prepare(const bench::RecordedQuad& recorded, Quad* quad) const;

    FrameSources sources;
    std::vector<Quad> quads;
    QImage target;
    bool clears = true;
};
