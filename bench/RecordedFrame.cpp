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

// Whether the four strip-ordered points make an upright rectangle with whole-number sides:
// 0 and 1 along x, 0 and 2 along y. Then rect is the rectangle and flipped tells which of its
// axes run backwards (from right to left, from bottom to top).
bool wholeRectangle(const QPointF (&p)[4], QRect* rect, bool flipped[2])
{
    const bool upright = p[0].y() == p[1].y() && p[0].x() == p[2].x() && p[3].x() == p[1].x()
                         && p[3].y() == p[2].y();
    const auto whole = [](double value) { return value == std::floor(value); };
    if (!upright || !whole(p[0].x()) || !whole(p[0].y()) || !whole(p[3].x()) || !whole(p[3].y()))
        return false;
    flipped[0] = p[1].x() < p[0].x();
    flipped[1] = p[2].y() < p[0].y();
    *rect = QRect(QPoint(int(std::min(p[0].x(), p[3].x())), int(std::min(p[0].y(), p[3].y()))),
                  QPoint(int(std::max(p[0].x(), p[3].x())) - 1, int(std::max(p[0].y(), p[3].y())) - 1));
    return !rect->isEmpty();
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

bool RecordedQuad::isPlainCopy(const QSize& textureSize, QRect* source, QPoint* at) const
{
    QRect screen;
    bool screenFlipped[2], texelsFlipped[2];
    if (!wholeRectangle(corners, &screen, screenFlipped) || !wholeRectangle(texels, source, texelsFlipped))
        return false;
    *at = screen.topLeft();
    return screen.size() == source->size() && screenFlipped[0] == texelsFlipped[0]
           && screenFlipped[1] == texelsFlipped[1] && QRect(QPoint(0, 0), textureSize).contains(*source);
}

bool RecordedQuad::coversWholePixels(QRect* area) const
{
    bool flipped[2];
    return wholeRectangle(corners, area, flipped);
}

} // namespace bench
