/*
 * Tints each pair of texture and colour in a recorded frame once, in the constructor, and later
 * calls only read the resulting map. The format of a stored image doubles as its opacity mark:
 * Format_RGB32 means that no pixel needs blending. The test for a hidden frame relies on that mark
 * instead of scanning pixels again.
 */
#include "FrameSources.h"

#include "BenchScene.h"

#include <QRegion>

namespace {

// The image without its alpha channel when every pixel is opaque.
QImage withoutOpaqueAlpha(const QImage& premultiplied)
{
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return premultiplied;
    }
    return premultiplied.convertToFormat(QImage::Format_RGB32);
}

} // namespace

FrameSources::FrameSources(const bench::RecordedFrame& frame)
{
    for (const bench::RecordedQuad& quad : frame.quads) {
        const auto key = std::make_pair(quad.texture, quad.colour);
        // Looked up first because emplace would tint the texture before finding the key taken.
        if (quad.texture >= 0 && tinted.find(key) == tinted.end())
            tinted.emplace(key, withoutOpaqueAlpha(bench::tintedPremultiplied(
                                    frame.textures[std::size_t(quad.texture)], quad.colour)));
    }
}

const QImage& FrameSources::imageOf(const bench::RecordedQuad& quad) const
{
    // Throws std::out_of_range for a flat quad or a pair that the constructor did not see.
    return tinted.at(std::make_pair(quad.texture, quad.colour));
}

bool FrameSources::hideFrame(const bench::RecordedFrame& recorded, const QRect& frame) const
{
    QRegion uncovered(frame);
    QRect area;
    for (const bench::RecordedQuad& quad : recorded.quads) {
        // The first quad that is not opaque ends the search, even if later ones would cover the
        // rest. Two opaque 512 x 768 halves empty a 1024 x 768 region.
        if (uncovered.isEmpty() || !opaqueArea(quad, &area))
            break;
        uncovered -= area;
    }
    return uncovered.isEmpty();
}

bool FrameSources::opaqueArea(const bench::RecordedQuad& quad, QRect* area) const
{
    if (quad.texture < 0)
        return qAlpha(quad.colour) == 255 && quad.coversWholePixels(area);
    const QImage& image = imageOf(quad);
    QRect source;
    QPoint at;
    if (image.format() != QImage::Format_RGB32 || !quad.isPlainCopy(image.size(), &source, &at))
        return false;
    *area = QRect(at, source.size());
    return true;
}
