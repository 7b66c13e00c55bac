#include "OpenedImages.h"

#include "ImageWriter.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <initializer_list>

namespace {

const QColor outline(30, 24, 20);

// A transparent picture of the size, smoothed, with the outline pen set, and the drawing on it.
QImage drawn(const QSize& size, const std::function<void(QPainter&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 2));
    draw(painter);
    return image;
}

// A closed shape through the points.
QPainterPath shape(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QVector<QPointF>(points)));
    path.closeSubpath();
    return path;
}

// The safe, 128 x 128: the steel body with its dark, empty inside and a shelf, the door swung
// out to the left and seen edge-on, its dial turned away.
QImage drawOpenSafe()
{
    return drawn(QSize(128, 128), [](QPainter& p) {
        p.setBrush(QColor(70, 80, 90));
        p.drawRoundedRect(QRectF(4, 4, 120, 120), 8, 8);
        p.setBrush(QColor(22, 20, 24));
        p.drawRect(QRectF(22, 18, 92, 92));
        p.setBrush(QColor(90, 80, 70));
        p.drawRect(QRectF(24, 62, 88, 6));
        // The door, hinged on the left edge and opened towards the viewer.
        p.setBrush(QColor(95, 105, 115));
        p.drawPath(shape({QPointF(22, 18), QPointF(2, 8), QPointF(2, 120), QPointF(22, 110)}));
        p.setBrush(QColor(200, 200, 210));
        p.drawEllipse(QRectF(6, 54, 10, 20));
    });
}

// The chest, 128 x 96: the wooden body with its dark, empty inside and the lid thrown back
// behind it.
QImage drawEmptyChest()
{
    return drawn(QSize(128, 96), [](QPainter& p) {
        // The lid, open and leaning back, and its dark inner face.
        p.setBrush(QColor(110, 66, 24));
        p.drawPath(shape({QPointF(10, 38), QPointF(18, 4), QPointF(110, 4), QPointF(118, 38)}));
        p.setBrush(QColor(60, 36, 14));
        p.drawRect(QRectF(22, 10, 84, 22));
        // The body, the empty hollow inside its rim and the open lock plate.
        p.setBrush(QColor(130, 80, 30));
        p.drawRect(QRectF(6, 36, 116, 56));
        p.setBrush(QColor(28, 18, 10));
        p.drawRect(QRectF(14, 38, 100, 16));
        p.setBrush(QColor(230, 200, 60));
        p.drawRect(QRectF(56, 56, 16, 12));
    });
}

} // namespace

void writeOpenedImages(ImageWriter& writer)
{
    writer.write("sprites/levels/safe_open.png", drawOpenSafe());
    writer.write("sprites/levels/chest_empty.png", drawEmptyChest());
}
