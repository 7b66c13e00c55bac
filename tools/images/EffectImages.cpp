/*
 * Paints the frames of a sparkle, one PNG for each row of a radius and opacity table. The write
 * loop passes each row to the drawing function, which lays a star over a radial glow. Row order
 * sets the file numbers, counted from 0.
 */
#include "EffectImages.h"

#include "ImageWriter.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

const int sparkleSize = 64;
// Size and opacity of the sparkle in each frame.
const struct
{
    qreal radius;
    qreal opacity;
} sparkleFrames[] = {{8, 0.6}, {18, 1.0}, {28, 0.8}, {22, 0.35}};

// A four-pointed star with a soft glow, centred in the image.
QImage drawSparkle(qreal radius, qreal opacity)
{
    QImage image(sparkleSize, sparkleSize, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so they are cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(sparkleSize / 2.0, sparkleSize / 2.0);
    painter.setOpacity(opacity);

    QRadialGradient glow(QPointF(0, 0), radius);
    glow.setColorAt(0.0, QColor(255, 250, 200, 200));
    glow.setColorAt(1.0, QColor(255, 220, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), radius, radius);

    // The inner corners lie a sixth of the radius out on both axes: radius 18 gives 3, which keeps
    // the points thin.
    const qreal waist = radius / 6.0;
    painter.setBrush(QColor(255, 255, 235));
    painter.drawPolygon(QPolygonF({QPointF(0, -radius), QPointF(waist, -waist),
                                   QPointF(radius, 0), QPointF(waist, waist), QPointF(0, radius),
                                   QPointF(-waist, waist), QPointF(-radius, 0),
                                   QPointF(-waist, -waist)}));
    return image;
}

} // namespace

void writeEffectImages(ImageWriter& writer)
{
    int frame = 0;
    for (const auto& f : sparkleFrames)
        writer.write(QString("sprites/effects/sparkle_%1.png").arg(frame++),
                     drawSparkle(f.radius, f.opacity));
}
