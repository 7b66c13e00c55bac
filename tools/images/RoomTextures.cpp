/*
 * Paints wall, floor, cloth and shelf surfaces through a caller's QPainter and adds noise straight
 * to an image's pixels. The irregular shades, widths and lines come from one integer hash of row,
 * column, board or pixel numbers, so no random state is kept between calls. The painting functions
 * save and restore the painter, leaving its pen, brush and clip as they were. Shadow and falloff
 * are translucent layers, so they have to come after the surfaces they darken.
 */
#include "RoomTextures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace {

// A repeatable hash of two integers to 0..255, the source of every irregularity.
int hash(int a, int b)
{
    // Unsigned arithmetic makes overflow wrap in a defined way and accepts negative coordinates.
    // The shifts fold high bits down, since only the lowest eight are returned.
    quint32 h = quint32(a) * 374761393u + quint32(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) & 0xff);
}

// The colour made lighter or darker by a hashed amount of at most the spread percent.
QColor varied(const QColor& colour, int a, int b, int spread)
{
    // With a spread of 12, hash 0 gives 88, hash 128 gives 100 and hash 255 gives 112. A factor of
    // 88 becomes darker(113). The spread must stay below 100, or the factor could reach zero and
    // be divided by.
    const int factor = 100 + (hash(a, b) * 2 * spread) / 255 - spread;
    return factor >= 100 ? colour.lighter(factor) : colour.darker(10000 / factor);
}

int clampChannel(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

void drawStoneWall(QPainter& p, const QRect& area, const QColor& colour, int courseHeight)
{
    // The clip cuts off blocks that start left of the area or run past its right and lower edges.
    // The course height must be positive, as it is both the loop step and a divisor.
    p.save();
    p.setClipRect(area);
    p.setPen(Qt::NoPen);
    p.fillRect(area, colour.darker(140));
    for (int row = 0, y = area.top(); y < area.bottom(); ++row, y += courseHeight) {
        // Odd courses start one course height further left, which staggers the joints. At height
        // 40, blocks are 80 to 119 wide.
        const int offset = (row % 2) * courseHeight;
        for (int column = 0, x = area.left() - offset; x < area.right(); ++column) {
            const int width = courseHeight * 2 + hash(row, column) % courseHeight;
            // The inset of 2 on each side lets the dark base show through as joints 4 pixels wide.
            const QRectF block(x + 2, y + 2, width - 4, courseHeight - 4);
            QLinearGradient shade(block.topLeft(), block.bottomLeft());
            const QColor face = varied(colour, row, column, 12);
            shade.setColorAt(0, face.lighter(108));
            shade.setColorAt(1, face.darker(112));
            p.setBrush(shade);
            p.drawRoundedRect(block, 3, 3);
            x += width;
        }
        p.fillRect(QRect(area.left(), y + courseHeight - 3, area.width(), 2), QColor(0, 0, 0, 40));
    }
    p.restore();
}

void drawPlanks(QPainter& p, const QRect& area, const QColor& colour, int boardWidth, bool horizontal)
{
    p.save();
    p.setClipRect(area);
    const int length = horizontal ? area.height() : area.width();
    for (int board = 0, at = 0; at < length; ++board, at += boardWidth) {
        const QRect rect = horizontal ? QRect(area.left(), area.top() + at, area.width(), boardWidth)
                                      : QRect(area.left() + at, area.top(), boardWidth, area.height());
        const QColor face = varied(colour, board, 7, 10);
        p.fillRect(rect, face);
        // Grain: thin lines of a slightly darker tone along the board, gently waving.
        for (int line = 0; line < boardWidth / 4; ++line) {
            p.setPen(QPen(face.darker(108 + hash(board, line) % 14), 1));
            // The maximum keeps the divisor at 1 or more for boards of 4 pixels or less. A board
            // 40 wide gets 10 lines, placed 2 to 37 pixels across it.
            const int across = 2 + hash(line, board) % std::max(1, boardWidth - 4);
            const int wave = hash(board, line + 50) % 5 - 2;
            if (horizontal)
                p.drawLine(rect.left(), rect.top() + across, rect.right(), rect.top() + across + wave);
            else
                p.drawLine(rect.left() + across, rect.top(), rect.left() + across + wave, rect.bottom());
        }
        p.setPen(QPen(face.darker(170), 2));
        if (horizontal)
            p.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
        else
            p.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    }
    p.restore();
}

void drawCloth(QPainter& p, const QRectF& rect, const QColor& colour)
{
    p.save();
    QLinearGradient folds(rect.topLeft(), rect.topRight());
    // Each fold takes two colour stops, light then dark, and the last stop is light again. A width
    // of 120 gives 5 folds and 11 stops.
    const int count = std::max(2, int(rect.width() / 24));
    for (int i = 0; i <= count * 2; ++i)
        folds.setColorAt(qreal(i) / (count * 2), i % 2 ? colour.darker(135) : colour.lighter(112));
    p.setPen(Qt::NoPen);
    p.setBrush(folds);
    p.drawRect(rect);
    p.fillRect(QRectF(rect.left(), rect.bottom() - 10, rect.width(), 10), colour.darker(170));
    p.restore();
}

void drawShelf(QPainter& p, const QRectF& rect, const QColor& colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient shadow(rect.bottomLeft(), rect.bottomLeft() + QPointF(0, 26));
    shadow.setColorAt(0, QColor(0, 0, 0, 110));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(rect.left() + 4, rect.bottom(), rect.width() - 4, 26), shadow);
    p.fillRect(rect, colour.lighter(115));
    p.fillRect(QRectF(rect.left(), rect.bottom() - 6, rect.width(), 6), colour.darker(140));
    p.restore();
}

void drawLightFalloff(QPainter& p, const QRect& area, const QPointF& centre, qreal radius, int darkness)
{
    // The gradient's default pad spread carries the last colour on past the radius, so the far
    // corners get the full darkness.
    QRadialGradient light(centre, radius);
    light.setColorAt(0, QColor(0, 0, 0, 0));
    light.setColorAt(0.33, QColor(0, 0, 0, 0));
    light.setColorAt(1, QColor(0, 0, 0, darkness));
    p.save();
    p.setPen(Qt::NoPen);
    p.fillRect(area, light);
    p.restore();
}

void addGrain(QImage& image, const QRect& area, int amplitude)
{
    // Clipping to the image keeps each scan line and pixel index valid; an area wholly outside
    // leaves nothing to loop over. The cast below needs an image with 32 bits per pixel.
    const QRect rect = area & image.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // The same step, from -amplitude to +amplitude, goes to all three channels, so
            // brightness varies rather than hue. Clamping stops a red of 252 plus 6 from wrapping
            // round.
            const int d = (hash(x, y) * 2 * amplitude) / 255 - amplitude;
            const QRgb c = line[x];
            line[x] = qRgba(clampChannel(qRed(c) + d), clampChannel(qGreen(c) + d),
                            clampChannel(qBlue(c) + d), qAlpha(c));
        }
    }
}
