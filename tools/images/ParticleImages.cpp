#include "ParticleImages.h"

#include "ImageWriter.h"

#include <QPainter>
#include <QRadialGradient>

#include <functional>

namespace {

// A transparent square image of side pixels with the painter's origin at its centre.
QImage drawCentred(int side, const std::function<void(QPainter&, qreal radius)>& draw)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    painter.setPen(Qt::NoPen);
    draw(painter, side / 2.0);
    return image;
}

// A white disc that fades from its opaque centre to its transparent rim.
void drawGlow(QPainter& painter, qreal radius)
{
    QRadialGradient glow(QPointF(0, 0), radius);
    glow.setColorAt(0.0, QColor(255, 255, 255, 255));
    glow.setColorAt(0.4, QColor(255, 255, 255, 150));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
}

// A small hard dot with a thin halo.
void drawSpark(QPainter& painter, qreal radius)
{
    drawGlow(painter, radius);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0, 0), radius / 3, radius / 3);
}

// A four-pointed star over a faint glow.
void drawStar(QPainter& painter, qreal radius)
{
    painter.setOpacity(0.5);
    drawGlow(painter, radius * 0.6);
    painter.setOpacity(1.0);
    const qreal tip = radius - 2;
    const qreal waist = radius / 7;
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({QPointF(0, -tip), QPointF(waist, -waist), QPointF(tip, 0),
                                   QPointF(waist, waist), QPointF(0, tip), QPointF(-waist, waist),
                                   QPointF(-tip, 0), QPointF(-waist, -waist)}));
}

// A ring with soft edges.
void drawRing(QPainter& painter, qreal radius)
{
    QRadialGradient ring(QPointF(0, 0), radius);
    ring.setColorAt(0.70, QColor(255, 255, 255, 0));
    ring.setColorAt(0.85, QColor(255, 255, 255, 255));
    ring.setColorAt(1.00, QColor(255, 255, 255, 0));
    painter.setBrush(ring);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
}

} // namespace

void writeParticleImages(ImageWriter& writer)
{
    writer.write("particles/spark.png", drawCentred(32, drawSpark));
    writer.write("particles/glow.png", drawCentred(64, drawGlow));
    writer.write("particles/star.png", drawCentred(64, drawStar));
    writer.write("particles/ring.png", drawCentred(128, drawRing));
}
