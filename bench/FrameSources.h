#pragma once

#include "RecordedFrame.h"

#include <QImage>

#include <cstdint>
#include <map>
#include <utility>

// The images the references draw a recorded frame's quads from, made before the drawing as the
// render references tint their glyph pages in advance: each texture tinted by each colour it
// is drawn with, premultiplied (what the device's modulation and blending give), and without
// an alpha channel where every pixel is opaque, so that the references copy what needs no
// blending, as the device does.
class FrameSources
{
public:
    explicit FrameSources(const bench::RecordedFrame& frame);

    // The image of the quad's texture tinted by its colour: Format_RGB32 when opaque, else
    // Format_ARGB32_Premultiplied. The quad must be textured.
    const QImage& imageOf(const bench::RecordedQuad& quad) const;

    // Whether the quads that start the recorded frame draw opaque pixels over the whole of
    // frame, so that a clear before them is unseen: opaque plain copies and opaque flat
    // rectangles, as a background of tiles is drawn.
    bool hideFrame(const bench::RecordedFrame& recorded, const QRect& frame) const;

private:
    // The pixels the quad draws opaque when it is an opaque plain copy or an opaque flat
    // rectangle; else false.
    bool opaqueArea(const bench::RecordedQuad& quad, QRect* area) const;

    std::map<std::pair<int, std::uint32_t>, QImage> tinted;
};
