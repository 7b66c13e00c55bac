#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QTransform>

#include <cstdint>
#include <vector>

// The quads one frame of the game drew on the software device, as FrameRecorder took them
// from the device's draw calls: what the references need to draw the same picture. Texels
// outside a texture (wrapped or mirrored addressing) are not replayed: a quad samples the
// texels inside its texture only.
namespace bench {

struct RecordedQuad
{
    // Corners in the order of the device's triangle strip, in QPainter's pixel space (the
    // device's pixel centres are integer points, QPainter's half-integer ones), and the texel
    // positions they sample (texture coordinates times the texture's size).
    QPointF corners[4];
    QPointF texels[4];
    int texture = -1;            // index into RecordedFrame::textures; -1: a flat colour
    std::uint32_t colour = 0;    // the diffuse colour, 0xAARRGGBB, which modulates the texels
    bool smooth = false;         // linear sampling, else nearest

    // The affine map from texel space to the screen; false when the quad is degenerate.
    bool texelToScreen(QTransform* transform) const;
    // The texels the quad samples: the bounding box of its texel positions within the image.
    QRect sourceRect(const QSize& textureSize) const;
    // The screen pixels the quad covers at most.
    QRect screenRect() const;
    // Whether the quad's corners make an axis-aligned rectangle on the screen.
    bool isUpright() const;
    // Whether the quad is a plain copy of texels inside the texture: upright, one texel a
    // pixel, unflipped, on whole pixels. Then source is the texel rectangle and at the pixel
    // its top-left texel lands on.
    bool isPlainCopy(const QSize& textureSize, QRect* source, QPoint* at) const;
    // Whether the corners bound whole pixels upright; then area is those pixels.
    bool coversWholePixels(QRect* area) const;
};

struct RecordedFrame
{
    std::vector<RecordedQuad> quads;  // in drawing order
    std::vector<QImage> textures;     // Format_ARGB32 copies of the textures the quads sample
                                      // (every frame starts with a clear to black)
    int skippedDraws = 0;             // draws that were not quads of 24-byte vertices
};

} // namespace bench
