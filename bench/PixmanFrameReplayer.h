#pragma once

#include "FrameSources.h"
#include "RecordedFrame.h"

#include <QImage>
#include <QRect>

#include <vector>

typedef union pixman_image pixman_image_t;

// The pixman reference of a recorded frame: composites the frame's quads in order onto a
// Format_RGB32 QImage with pixman's OVER operator, each from its texture tinted in advance
// (FrameSources): a plain copy (upright, one texel a pixel, on whole pixels) without a
// transform, any other through a transform with nearest or bilinear filtering, as the device
// sampled it; flat quads are filled with their colour. The frame is cleared to black first
// unless the opaque quads that start it hide all of it (FrameSources::hideFrame). The pixman
// images and transforms are made once.
class PixmanFrameReplayer
{
public:
    // Prepares the frame's quads for a target of the size; the frame must outlive the replayer.
    PixmanFrameReplayer(const bench::RecordedFrame& frame, QSize size);
    ~PixmanFrameReplayer();
    PixmanFrameReplayer(const PixmanFrameReplayer&) = delete;
    PixmanFrameReplayer& operator=(const PixmanFrameReplayer&) = delete;

    // Clears the target where needed and draws every quad.
    void draw();

    // The frame last drawn.
    const QImage& frame() const { return target; }

private:
    struct Quad
    {
        pixman_image_t* source = nullptr;
        QRect area;           // the target pixels composited
        QPoint sourceOrigin;  // the source pixel of the area's top-left corner, when copied
        bool transformed = false;
    };

    // The pixman quad of a recorded one; false when it draws nothing.
    bool prepare(const bench::RecordedQuad& recorded, Quad* quad);

    FrameSources sources;
    QImage target;
    pixman_image_t* targetImage;
    std::vector<Quad> quads;
    bool clears = true;
};
