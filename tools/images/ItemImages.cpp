#include "ItemImages.h"

#include "ImageWriter.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

const QSize lanternSize(64, 96);
const QPointF flameCentre(32, 54);

// The lantern's outline: a handle ring, a cap, a glass body and a base.
void drawLanternShape(QPainter& painter, const QBrush& metal, const QBrush& glass)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(metal);
    painter.drawEllipse(QRectF(22, 4, 20, 16));
    painter.drawRect(QRectF(16, 20, 32, 10));
    painter.drawRect(QRectF(14, 80, 36, 10));
    painter.setBrush(glass);
    painter.drawRect(QRectF(18, 30, 28, 50));
}

// The picture, opaque: the background colour only shows where the mask hides it.
QImage drawLantern()
{
    QImage image(lanternSize, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient flame(flameCentre, 24);
    flame.setColorAt(0.0, QColor(255, 240, 160));
    flame.setColorAt(1.0, QColor(220, 120, 30));
    drawLanternShape(painter, QColor(90, 70, 50), flame);
    painter.setPen(QPen(QColor(90, 70, 50), 3));
    painter.drawLine(QPointF(32, 30), QPointF(32, 80));
    return image;
}

// The mask: white where the lantern is solid, black outside; the handle ring's hole is black.
QImage drawLanternMask()
{
    QImage mask(lanternSize, QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    drawLanternShape(painter, Qt::white, QColor(220, 220, 220));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(27, 8, 10, 8));
    return mask;
}

} // namespace

void writeItemImages(ImageWriter& writer)
{
    writer.write("sprites/items/lantern.png", drawLantern());
    writer.write("sprites/items/lantern_mask.png", drawLanternMask());
}
