#include "RecordedFrame.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// The four points of a strip's corners as a ring (strip order 0 1 2 3 is the ring 0 1 3 2).
QPolygonF ring(const QPointF (&points)[4])
{
    return QPolygonF({points[0], points[1], points[3], points[2]});
}

} // namespace

bool RecordedQuad::texelToScreen(QTransform* transform) const
{
    return QTransform::quadToQuad(ring(texels), ring(corners), *transform);
}

QRect RecordedQuad::sourceRect(const QSize& textureSize) const
{
    const QRectF box = ring(texels).boundingRect();
    const QRect texelBox(QPoint(int(std::floor(box.left() + 1e-3)), int(std::floor(box.top() + 1e-3))),
                         QPoint(int(std::ceil(box.right() - 1e-3)) - 1,
                                int(std::ceil(box.bottom() - 1e-3)) - 1));
    return texelBox.intersected(QRect(QPoint(0, 0), textureSize));
}

QRect RecordedQuad::screenRect() const
{
    return ring(corners).boundingRect().toAlignedRect();
}

bool RecordedQuad::isUpright() const
{
    return corners[0].y() == corners[1].y() && corners[0].x() == corners[2].x()
           && corners[3].x() == corners[1].x() && corners[3].y() == corners[2].y();
}

} // namespace bench
