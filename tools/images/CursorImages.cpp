#include "CursorImages.h"

#include "ImageWriter.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const int cursorSize = 32;
const int gearFrames = 4;
const int gearTeeth = 8;

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A polygon filled and outlined on a transparent image of the size.
QImage outlinedPolygon(int width, int height, const QPolygonF& polygon, const QColor& outline,
                       const QColor& fill)
{
    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(fill);
    painter.drawPolygon(polygon);
    return image;
}

// A white arrow with a dark outline, its tip at the top-left corner.
QImage drawArrow()
{
    return outlinedPolygon(cursorSize, cursorSize,
                           QPolygonF({QPointF(1, 1), QPointF(1, 24), QPointF(7, 18),
                                      QPointF(12, 29), QPointF(16, 27), QPointF(11, 17),
                                      QPointF(19, 17)}),
                           QColor(20, 20, 30), QColor(250, 250, 240));
}

// A brass gear turned by angle degrees about its centre.
QImage drawGear(qreal angle)
{
    QImage image = transparentImage(cursorSize, cursorSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(cursorSize / 2.0, cursorSize / 2.0);
    painter.rotate(angle);
    QPainterPath gear;
    for (int i = 0; i < gearTeeth; ++i) {
        QTransform turn;
        turn.rotate(i * 360.0 / gearTeeth);
        QPainterPath tooth;
        tooth.addRect(QRectF(-3, -15, 6, 8));
        gear.addPath(turn.map(tooth));
    }
    gear.addEllipse(QPointF(0, 0), 10, 10);
    gear = gear.simplified();
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 4, 4);
    painter.setPen(QPen(QColor(70, 50, 20), 1));
    painter.setBrush(QColor(200, 160, 60));
    painter.drawPath(gear.subtracted(hole));
    return image;
}

// A door's cursor: a bold arrow pointing onwards, its tip at the hot spot (35, 9).
QImage drawMoveArrow()
{
    return outlinedPolygon(40, 20,
                           QPolygonF({QPointF(2, 5), QPointF(22, 5), QPointF(22, 0.5),
                                      QPointF(35, 9), QPointF(22, 17.5), QPointF(22, 13),
                                      QPointF(2, 13)}),
                           QColor(20, 30, 20), QColor(120, 220, 120));
}

// A popup's cursor: a magnifying glass whose lens is centred on the hot spot (20, 22).
QImage drawMagnifier()
{
    QImage image = transparentImage(44, 44);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 40, 20), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(29, 31), QPointF(40, 42));
    painter.setPen(QPen(QColor(30, 30, 40), 3));
    painter.setBrush(QColor(200, 230, 255, 140));
    painter.drawEllipse(QPointF(20, 22), 12, 12);
    return image;
}

// The locked form of a cursor: its picture in grey with a small padlock at the bottom right.
QImage lockedForm(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int grey = qGray(pixel);
            image.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(pixel)));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(image.width() - 12, image.height() - 10, 11, 9);
    painter.setPen(QPen(QColor(90, 20, 20), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(body.left() + 2, body.top() - 5, 7, 9), 0, 180 * 16);
    painter.setPen(QPen(QColor(60, 10, 10), 1));
    painter.setBrush(QColor(200, 40, 40));
    painter.drawRect(body);
    return image;
}

} // namespace

void writeCursorImages(ImageWriter& writer)
{
    writer.write("sprites/cursors/default_cursor.png", drawArrow());
    // A tooth every 45 degrees: four steps of a quarter tooth make one smooth turn cycle.
    const qreal step = 360.0 / gearTeeth / gearFrames;
    for (int frame = 0; frame < gearFrames; ++frame)
        writer.write(QString("sprites/cursors/gear_cursor_%1.png").arg(frame),
                     drawGear(frame * step));
    writer.write("sprites/cursors/gear_cursor_locked.png", lockedForm(drawGear(0)));
    writer.write("sprites/cursors/move_cursor.png", drawMoveArrow());
    writer.write("sprites/cursors/move_cursor_locked.png", lockedForm(drawMoveArrow()));
    writer.write("sprites/cursors/magnify_cursor.png", drawMagnifier());
    writer.write("sprites/cursors/magnify_cursor_locked.png", lockedForm(drawMagnifier()));
    // Nothing at all: the picture of the blank cursor and of unused buttons.
    writer.write("sprites/cursors/empty_sprite.png", transparentImage(cursorSize, cursorSize));
}
