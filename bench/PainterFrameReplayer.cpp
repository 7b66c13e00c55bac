/*
 * Sorts the recorded quads once, in the constructor, into copies, transformed images, rectangles
 * and polygons, so that a draw, which can be repeated, only follows their flags. Textured quads
 * that draw nothing are dropped there. The prepared quads point at images owned by the sources
 * member, which must therefore keep them in place.
 */
#include "PainterFrameReplayer.h"

#include <QPainter>

#include <algorithm>

using namespace bench;

PainterFrameReplayer::PainterFrameReplayer(const RecordedFrame& frame, QSize size)
    : sources(frame), target(size, QImage::Format_RGB32)
{
    // A new QImage has uninitialised pixels, so the clear may be skipped only when opaque quads
    // overwrite them all.
    clears = !sources.hideFrame(frame, target.rect());
    for (const RecordedQuad& recorded : frame.quads) {
        Quad quad;
        if (prepare(recorded, &quad))
            quads.push_back(quad);
    }
}

bool PainterFrameReplayer::prepare(const RecordedQuad& recorded, Quad* quad) const
{
    quad->smooth = recorded.smooth;
    if (recorded.texture < 0) {
        quad->colour = QColor::fromRgba(recorded.colour);
        quad->rectangle = recorded.coversWholePixels(&quad->area);
        // Strip order zigzags: (0,0), (9,0), (0,9), (9,9) would cross itself as a polygon, so the
        // last two corners are swapped to follow the outline.
        quad->polygon << recorded.corners[0] << recorded.corners[1] << recorded.corners[3]
                      << recorded.corners[2];
        return true;
    }
    quad->image = &sources.imageOf(recorded);
    QRect source;
    quad->copy = recorded.isPlainCopy(quad->image->size(), &source, &quad->at);
    quad->source = quad->copy ? QRectF(source) : QRectF(recorded.sourceRect(quad->image->size()));
    return !quad->source.isEmpty() && (quad->copy || recorded.texelToScreen(&quad->transform));
}

void PainterFrameReplayer::draw()
{
    QPainter painter(&target);
    if (clears)
        painter.fillRect(target.rect(), Qt::black);
    painter.setPen(Qt::NoPen);
    for (const Quad& quad : quads) {
        // Tested before the image, since a copy has one too.
        if (quad.copy) {
            painter.resetTransform();
            painter.drawImage(quad.at, *quad.image, quad.source.toRect());
        } else if (quad.image) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, quad.smooth);
            painter.setTransform(quad.transform);
            // The target rectangle is the source itself, in texels; the transform takes it to the
            // screen.
            painter.drawImage(quad.source, *quad.image, quad.source);
        } else if (quad.rectangle) {
            painter.resetTransform();
            painter.fillRect(quad.area, quad.colour);
        } else {
            painter.resetTransform();
            painter.setBrush(quad.colour);
            painter.drawPolygon(quad.polygon);
        }
    }
}

int PainterFrameReplayer::plainCopies() const
{
    return int(std::count_if(quads.begin(), quads.end(), [](const Quad& quad) { return quad.copy; }));
}
