#include "OpenedImages.h"

#include "ImageWriter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor outline(30, 24, 20);

QImage blank(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The safe, 128 x 128: the steel body with its dark, empty inside and a shelf, the door swung
// out to the left and seen edge-on, its dial turned away.
QImage drawOpenSafe()
{
    QImage image = blank(QSize(128, 128));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 2));
    p.setBrush(QColor(70, 80, 90));
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 8, 8);
    p.setBrush(QColor(22, 20, 24));
    p.drawRect(QRectF(22, 18, 92, 92));
    p.setBrush(QColor(90, 80, 70));
    p.drawRect(QRectF(24, 62, 88, 6));
    // The door, hinged on the left edge and opened towards the viewer.
    QPainterPath door;
    door.moveTo(22, 18);
    door.lineTo(2, 8);
    door.lineTo(2, 120);
    door.lineTo(22, 110);
    door.closeSubpath();
    p.setBrush(QColor(95, 105, 115));
    p.drawPath(door);
    p.setBrush(QColor(200, 200, 210));
    p.drawEllipse(QRectF(6, 54, 10, 20));
    return image;
}

// The chest, 128 x 96: the wooden body with its dark, empty inside and the lid thrown back
// behind it.
QImage drawEmptyChest()
{
    QImage image = blank(QSize(128, 96));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 2));
    // The lid, open and leaning back.
    QPainterPath lid;
    lid.moveTo(10, 38);
    lid.lineTo(18, 4);
    lid.lineTo(110, 4);
    lid.lineTo(118, 38);
    lid.closeSubpath();
    p.setBrush(QColor(110, 66, 24));
    p.drawPath(lid);
    p.setBrush(QColor(60, 36, 14));
    p.drawRect(QRectF(22, 10, 84, 22));
    // The body and the empty hollow inside its rim.
    p.setBrush(QColor(130, 80, 30));
    p.drawRect(QRectF(6, 36, 116, 56));
    p.setBrush(QColor(28, 18, 10));
    p.drawRect(QRectF(14, 38, 100, 16));
    p.setBrush(QColor(230, 200, 60));
    p.drawRect(QRectF(56, 56, 16, 12));
    return image;
}

} // namespace

void writeOpenedImages(ImageWriter& writer)
{
    writer.write("sprites/levels/safe_open.png", drawOpenSafe());
    writer.write("sprites/levels/chest_empty.png", drawEmptyChest());
}
