#include "GuiImages.h"

#include "ImageWriter.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

const QColor plateTop(74, 54, 36);
const QColor plateBottom(40, 28, 18);
const QColor brass(200, 160, 80);

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Dark wood with a brass rim along the top and a recessed slot for each part of the panel.
QImage drawPlate()
{
    QImage image(1024, 168, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient wood(0, 0, 0, 168);
    wood.setColorAt(0.0, plateTop);
    wood.setColorAt(1.0, plateBottom);
    painter.fillRect(image.rect(), wood);
    painter.fillRect(QRect(0, 0, 1024, 4), brass);
    painter.setPen(QPen(brass.darker(160), 2));
    painter.setBrush(QColor(30, 22, 14));
    // A parchment strip under the level's name.
    painter.setBrush(QColor(232, 218, 184));
    painter.drawRoundedRect(QRectF(192, 30, 440, 28), 4, 4);
    // The use-item slots, the category list and the thumbnail.
    painter.setBrush(QColor(30, 22, 14));
    painter.drawRoundedRect(QRectF(192, 80, 440, 76), 6, 6);
    painter.drawRoundedRect(QRectF(644, 36, 192, 120), 6, 6);
    painter.drawRoundedRect(QRectF(850, 20, 160, 100), 6, 6);
    return image;
}

QImage drawTrack()
{
    QImage image(512, 16, QImage::Format_ARGB32);
    image.fill(QColor(30, 22, 14));
    QPainter painter(&image);
    painter.setPen(brass.darker(140));
    painter.drawRect(QRect(0, 0, 511, 15));
    return image;
}

// A disc of the colour with the sign drawn on it in a light colour.
QImage drawBadge(const QColor& disc, const std::function<void(QPainter&)>& sign)
{
    QImage image = blank(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(1, 1, 30, 30));
    painter.setBrush(QColor(245, 235, 200));
    sign(painter);
    return image;
}

// A padlock on a red disc: a locked door.
QImage drawLockedBadge()
{
    return drawBadge(QColor(180, 40, 30), [](QPainter& painter) {
        painter.drawRect(QRectF(9, 15, 14, 10));
        painter.setPen(QPen(QColor(245, 235, 200), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(11, 7, 10, 14), 0, 180 * 16);
    });
}

// A star on a blue disc: a level not entered yet.
QImage drawUnvisitedBadge()
{
    return drawBadge(QColor(40, 90, 180), [](QPainter& painter) {
        QPolygonF star;
        for (int point = 0; point < 10; ++point) {
            const qreal radius = point % 2 == 0 ? 11 : 5;
            const qreal angle = -M_PI / 2 + point * M_PI / 5;
            star << QPointF(16 + radius * std::cos(angle), 16 + radius * std::sin(angle));
        }
        painter.drawPolygon(star);
    });
}

} // namespace

void writeGuiImages(ImageWriter& writer)
{
    writer.write("sprites/gui/plate.png", drawPlate());
    writer.write("sprites/gui/scroll_track.png", drawTrack());
    writer.write("sprites/gui/locked_badge.png", drawLockedBadge());
    writer.write("sprites/gui/unvisited_badge.png", drawUnvisitedBadge());
}
