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

// A white arrow with a dark outline, its tip at the top-left corner.
QImage drawArrow()
{
    QImage image = transparentImage(cursorSize, cursorSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF arrow({QPointF(1, 1), QPointF(1, 24), QPointF(7, 18), QPointF(12, 29),
                           QPointF(16, 27), QPointF(11, 17), QPointF(19, 17)});
    painter.setPen(QPen(QColor(20, 20, 30), 1.5));
    painter.setBrush(QColor(250, 250, 240));
    painter.drawPolygon(arrow);
    return image;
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

} // namespace

void writeCursorImages(ImageWriter& writer)
{
    writer.write("sprites/cursors/default_cursor.png", drawArrow());
    // A tooth every 45 degrees: four steps of a quarter tooth make one smooth turn cycle.
    const qreal step = 360.0 / gearTeeth / gearFrames;
    for (int frame = 0; frame < gearFrames; ++frame)
        writer.write(QString("sprites/cursors/gear_cursor_%1.png").arg(frame),
                     drawGear(frame * step));
}
