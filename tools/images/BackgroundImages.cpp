/*
 * Paints the title background back to front on one image and hands it to the writer. The sky
 * covers the whole picture, then come the moon and stars, then the hills and lake over the lower
 * part. The steps share one painter, so pen and brush settings carry over from one to the next.
 */
#include "BackgroundImages.h"

#include "ImageWriter.h"

#include <QPainter>

namespace {

const QSize titleSize(1024, 768);

// Horizontal bands of night sky, darkest at the top; the last reaches the bottom edge.
void drawSky(QPainter& painter)
{
    // A new QImage holds uninitialised pixels, so this fill must cover them all. The bands end at
    // 5 * 96 = 480; below that this fill continues the last band's colour.
    painter.fillRect(QRect(QPoint(0, 0), titleSize), QColor(84, 80, 120));
    const QColor bands[] = {QColor(12, 16, 40), QColor(20, 28, 64), QColor(32, 44, 90),
                            QColor(52, 62, 112), QColor(84, 80, 120)};
    const int bandHeight = 96;
    int y = 0;
    for (const QColor& colour : bands) {
        painter.fillRect(0, y, titleSize.width(), bandHeight, colour);
        y += bandHeight;
    }
}

// A full moon with a few small stars.
void drawMoonAndStars(QPainter& painter)
{
    // Also holds for drawHills, which sets no pen of its own; the default pen would outline its
    // polygons.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 232, 200));
    painter.drawEllipse(QPointF(780, 150), 56, 56);
    painter.setBrush(QColor(250, 250, 255));
    const QPoint stars[] = {{90, 60}, {210, 140}, {340, 40}, {470, 110}, {600, 70},
                            {930, 50}, {150, 250}, {520, 220}, {880, 300}, {40, 180}};
    for (const QPoint& star : stars)
        painter.drawRect(QRect(star, QSize(3, 3)));
}

// Two ranges of dark hills and a lake in front of them.
void drawHills(QPainter& painter)
{
    painter.setBrush(QColor(30, 40, 50));
    painter.drawPolygon(QPolygon({QPoint(0, 520), QPoint(180, 400), QPoint(360, 470),
                                  QPoint(560, 360), QPoint(760, 460), QPoint(1024, 380),
                                  QPoint(1024, 768), QPoint(0, 768)}));
    painter.setBrush(QColor(18, 26, 30));
    painter.drawPolygon(QPolygon({QPoint(0, 600), QPoint(260, 540), QPoint(520, 610),
                                  QPoint(820, 530), QPoint(1024, 590), QPoint(1024, 768),
                                  QPoint(0, 768)}));
    // Drawn last to cover the foot of both ranges; 680 + 88 = 768, the image height.
    painter.fillRect(0, 680, titleSize.width(), 88, QColor(24, 34, 70));
}

QImage drawTitleBackground()
{
    QImage image(titleSize, QImage::Format_RGB32);
    QPainter painter(&image);
    drawSky(painter);
    drawMoonAndStars(painter);
    drawHills(painter);
    return image;
}

} // namespace

void writeBackgroundImages(ImageWriter& writer)
{
    writer.write("sprites/backgrounds/title_background.png", drawTitleBackground());
}
