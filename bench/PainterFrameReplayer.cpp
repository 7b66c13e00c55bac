#include "PainterFrameReplayer.h"

#include <QPainter>

using namespace bench;

PainterFrameReplayer::PainterFrameReplayer(const RecordedFrame& frame, QSize size)
    : sources(frame), target(size, QImage::Format_RGB32)
{
    for (const RecordedQuad& recorded : frame.quads) {
        Quad quad;
        quad.smooth = recorded.smooth;
        if (recorded.texture < 0) {
            quad.colour = QColor::fromRgba(recorded.colour);
            quad.polygon << recorded.corners[0] << recorded.corners[1] << recorded.corners[3]
                         << recorded.corners[2];
        } else {
            quad.image = &sources.imageOf(recorded);
            quad.source = recorded.sourceRect(quad.image->size());
            if (quad.source.isEmpty() || !recorded.texelToScreen(&quad.transform))
                continue;
        }
        quads.push_back(quad);
    }
}

void PainterFrameReplayer::draw()
{
    QPainter painter(&target);
    painter.fillRect(target.rect(), Qt::black);
    painter.setPen(Qt::NoPen);
    for (const Quad& quad : quads) {
        if (!quad.image) {
            painter.resetTransform();
            painter.setBrush(quad.colour);
            painter.drawPolygon(quad.polygon);
            continue;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, quad.smooth);
        painter.setTransform(quad.transform);
        painter.drawImage(quad.source, *quad.image, quad.source);
    }
}
