#include "BarImages.h"

#include "ImageWriter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor gold(214, 170, 60);
const QColor darkGold(140, 100, 30);
const QColor wood(92, 58, 34);
const QColor trackColour(50, 46, 60);
const QColor knobColour(200, 200, 215);
const int volumeBars = 11;

// Four frames of a button: normal, under the pointer, pressed, disabled.
const QColor buttonFaces[] = {QColor(70, 90, 140), QColor(100, 130, 190), QColor(40, 55, 95),
                              QColor(90, 90, 90)};

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A gold bar with a dark edge above and below; the start and end pieces round the ends off.
// side: -1 the start piece, 0 the middle piece, 1 the end piece.
QImage drawStretchPiece(int width, int side)
{
    const int height = 24;
    QImage image = blank(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shine(0, 0, 0, height);
    shine.setColorAt(0.0, gold.lighter(130));
    shine.setColorAt(1.0, darkGold);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    if (side == 0) {
        painter.drawRect(QRectF(0, 2, width, height - 4));
    } else {
        // A half-rounded cap whose flat side meets the middle piece.
        QPainterPath cap;
        const qreal flatX = side < 0 ? width : 0;
        const qreal roundX = side < 0 ? 0 : width;
        cap.moveTo(flatX, 2);
        cap.lineTo(flatX, height - 2);
        cap.cubicTo(roundX, height - 2, roundX, 2, flatX, 2);
        painter.drawPath(cap);
    }
    return image;
}

// One of the nine frame pieces: dark wood with a gold border along the outer sides.
// column and row: 0 left or top, 1 middle, 2 right or bottom.
QImage drawFramePiece(int column, int row)
{
    const int widths[] = {16, 32, 16};
    const int heights[] = {16, 32, 16};
    const int width = widths[column];
    const int height = heights[row];
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(wood);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gold);
    const int border = 4;
    if (row == 0)
        painter.drawRect(0, 0, width, border);
    if (row == 2)
        painter.drawRect(0, height - border, width, border);
    if (column == 0)
        painter.drawRect(0, 0, border, height);
    if (column == 2)
        painter.drawRect(width - border, 0, border, height);
    return image;
}

QImage drawScrollTrack()
{
    QImage image(256, 20, QImage::Format_ARGB32);
    image.fill(trackColour);
    QPainter painter(&image);
    painter.setPen(trackColour.lighter(160));
    painter.drawLine(0, 10, 255, 10);
    return image;
}

// A light slider piece with a dark rim; side as for the stretch pieces.
QImage drawKnobPiece(int side)
{
    const int width = side == 0 ? 8 : 6;
    QImage image(width, 20, QImage::Format_ARGB32);
    image.fill(knobColour);
    QPainter painter(&image);
    painter.setPen(knobColour.darker(180));
    painter.drawLine(0, 0, width - 1, 0);
    painter.drawLine(0, 19, width - 1, 19);
    if (side < 0)
        painter.drawLine(0, 0, 0, 19);
    if (side > 0)
        painter.drawLine(width - 1, 0, width - 1, 19);
    return image;
}

// A square button face with a white arrow pointing left (direction -1) or right (1).
QImage drawArrowButton(int frame, int direction)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(buttonFaces[frame]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(frame == 3 ? QColor(150, 150, 150) : QColor(250, 250, 250));
    const qreal tip = direction < 0 ? 5 : 15;
    const qreal base = direction < 0 ? 14 : 6;
    painter.drawPolygon(QPolygonF({QPointF(tip, 10), QPointF(base, 4), QPointF(base, 16)}));
    return image;
}

// A green-to-yellow fill, 256 x 32 (texture sides are powers of two), with light stripes.
QImage drawProgressTexture()
{
    QImage image(256, 32, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, 256, 0);
    fill.setColorAt(0.0, QColor(40, 160, 60));
    fill.setColorAt(1.0, QColor(230, 210, 50));
    painter.fillRect(image.rect(), fill);
    painter.setPen(QPen(QColor(255, 255, 255, 70), 4));
    for (int x = -32; x < 256; x += 16)
        painter.drawLine(x, 32, x + 32, 0);
    return image;
}

// A meter of four pips of which lit are lit, 64 x 16.
QImage drawProgressStep(int lit)
{
    QImage image(64, 16, QImage::Format_ARGB32);
    image.fill(QColor(30, 30, 40));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int pip = 0; pip < 4; ++pip) {
        painter.setBrush(pip < lit ? QColor(90, 220, 120) : QColor(70, 70, 85));
        painter.drawRect(2 + pip * 16, 3, 12, 10);
    }
    return image;
}

// A volume meter of eleven rising bars of which lit are lit, 64 x 16: one frame for each of the
// twelve volume steps from silent to full, so every step shows.
QImage drawVolumeStep(int lit)
{
    QImage image(64, 16, QImage::Format_ARGB32);
    image.fill(QColor(30, 30, 40));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int bar = 0; bar < volumeBars; ++bar) {
        const int height = 4 + bar;
        painter.setBrush(bar < lit ? QColor(90, 220, 120) : QColor(70, 70, 85));
        painter.drawRect(3 + bar * 5 + bar / 2, 14 - height, 4, height);
    }
    return image;
}

} // namespace

void writeBarImages(ImageWriter& writer)
{
    const char* const sides[] = {"start", "middle", "end"};
    for (int side = -1; side <= 1; ++side) {
        writer.write(QString("sprites/bars/stretch_%1.png").arg(sides[side + 1]),
                     drawStretchPiece(side == 0 ? 16 : 12, side));
        writer.write(QString("sprites/bars/scroll_knob_%1.png").arg(sides[side + 1]),
                     drawKnobPiece(side));
    }
    const char* const rows[] = {"top", "middle", "bottom"};
    const char* const columns[] = {"left", "middle", "right"};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            writer.write(QString("sprites/bars/frame_%1_%2.png").arg(rows[row], columns[column]),
                         drawFramePiece(column, row));
    writer.write("sprites/bars/scroll_track.png", drawScrollTrack());
    for (int frame = 0; frame < 4; ++frame) {
        writer.write(QString("sprites/bars/scroll_left_%1.png").arg(frame), drawArrowButton(frame, -1));
        writer.write(QString("sprites/bars/scroll_right_%1.png").arg(frame), drawArrowButton(frame, 1));
    }
    writer.write("textures/progress_bar.png", drawProgressTexture());
    for (int lit = 0; lit <= 4; ++lit)
        writer.write(QString("sprites/bars/progress_%1.png").arg(lit), drawProgressStep(lit));
    for (int lit = 0; lit <= volumeBars; ++lit)
        writer.write(QString("sprites/bars/volume_%1.png").arg(lit), drawVolumeStep(lit));
}
