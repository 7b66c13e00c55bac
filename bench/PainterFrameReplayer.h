#pragma once

#include "FrameSources.h"
#include "RecordedFrame.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QTransform>

#include <vector>

// The QPainter reference of a recorded frame: clears a Format_RGB32 QImage to black and draws
// the frame's quads in order, each from its texture tinted in advance (FrameSources) through
// the quad's texel-to-screen transform, nearest or smooth as the device sampled it; flat quads
// are filled with their colour. The transforms and source rectangles are worked out once.
class PainterFrameReplayer
{
public:
    // Prepares the frame's quads for a target of the size; the frame must outlive the replayer.
    PainterFrameReplayer(const bench::RecordedFrame& frame, QSize size);

    // Clears the target and draws every quad.
    void draw();

    // The frame last drawn.
    const QImage& frame() const { return target; }

private:
    struct Quad
    {
        const QImage* image = nullptr; // null: a flat quad
        QTransform transform;          // texels to screen
        QRectF source;
        bool smooth = false;
        QColor colour;                 // of a flat quad
        QPolygonF polygon;             // of a flat quad on the screen
    };

    FrameSources sources;
    std::vector<Quad> quads;
    QImage target;
};
