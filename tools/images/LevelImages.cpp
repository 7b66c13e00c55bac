#include "LevelImages.h"

#include "Highlight.h"
#include "ImageWriter.h"
#include "RoomTextures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&)>;

// Runs the drawing on the image, smoothed, with the dark outline pen of the scenes' things.
void paint(QImage& image, const Drawing& draw)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 24, 20), 2));
    draw(painter);
}

// A transparent picture of the size with the drawing on it.
QImage drawn(const QSize& size, const Drawing& draw)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    paint(image, draw);
    return image;
}

void brush(QPainter& painter, const QColor& colour)
{
    painter.setBrush(colour);
}

// --- shared by every scene -------------------------------------------------------------------

// Door frames: locked (planks and a padlock), open (a dark passage), and the glows drawn over
// them: an amber halo for a locked door and a white one for an open door.
QImage drawDoor(int frame)
{
    return drawn(QSize(112, 176), [frame](QPainter& p) {
        const QRectF body(16, 16, 80, 152);
        if (frame == 0) {
            brush(p, QColor(120, 72, 36));
            p.drawRoundedRect(body, 6, 6);
            for (int x = 36; x < 96; x += 20)
                p.drawLine(QPointF(x, 18), QPointF(x, 166));
            brush(p, QColor(230, 200, 60));
            p.drawRect(QRectF(48, 90, 18, 16));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(50, 78, 14, 20), 0, 180 * 16);
        } else if (frame == 1) {
            brush(p, QColor(20, 16, 14));
            p.drawRoundedRect(body, 6, 6);
            brush(p, QColor(150, 96, 50));
            p.drawPolygon(QPolygonF({QPointF(16, 16), QPointF(36, 28), QPointF(36, 156),
                                     QPointF(16, 168)}));
        } else {
            // A soft halo: opaque just around the body, fading out towards the picture's edges.
            QColor glow = frame == 2 ? QColor(255, 190, 60) : QColor(255, 255, 255);
            p.setBrush(Qt::NoBrush);
            for (int spread = 14; spread >= -2; spread -= 2) {
                glow.setAlpha(std::min(255, 60 + (14 - spread) * 20));
                p.setPen(QPen(glow, 3));
                p.drawRoundedRect(body.adjusted(-spread, -spread, spread, spread), 8 + spread,
                                  8 + spread);
            }
        }
    });
}

// A barrel, whole or smashed into staves.
QImage drawBarrel(int frame)
{
    return drawn(QSize(80, 96), [frame](QPainter& p) {
        brush(p, QColor(150, 96, 48));
        if (frame == 0) {
            p.drawRoundedRect(QRectF(10, 6, 60, 84), 18, 10);
            brush(p, QColor(90, 90, 100));
            p.drawRect(QRectF(10, 24, 60, 6));
            p.drawRect(QRectF(10, 66, 60, 6));
        } else {
            for (int i = 0; i < 5; ++i)
                p.drawRect(QRectF(6 + i * 14, 70 + (i % 2) * 8, 12, 18));
            brush(p, QColor(90, 90, 100));
            p.drawEllipse(QRectF(8, 80, 64, 10));
        }
    });
}

// The mark of a found difference: nothing before, a red ring after.
QImage drawDifferenceMark(int frame)
{
    return drawn(QSize(48, 48), [frame](QPainter& p) {
        if (frame == 1) {
            p.setPen(QPen(QColor(220, 30, 30), 5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(4, 4, 40, 40));
        }
    });
}

// The close button of popups: normal, under the pointer, pressed, disabled.
QImage drawCloseButton(int frame)
{
    const QColor faces[] = {QColor(140, 40, 40), QColor(190, 60, 60), QColor(100, 24, 24),
                            QColor(110, 110, 110)};
    return drawn(QSize(120, 36), [&](QPainter& p) {
        brush(p, faces[frame]);
        p.drawRoundedRect(QRectF(2, 2, 116, 32), 8, 8);
    });
}

// --- items -----------------------------------------------------------------------------------

QImage drawRing()
{
    return drawn(QSize(40, 40), [](QPainter& p) {
        p.setPen(QPen(QColor(196, 158, 64), 6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(6, 10, 28, 26));
        p.setPen(QPen(QColor(30, 24, 20), 1));
        brush(p, QColor(60, 200, 255));
        p.drawEllipse(QRectF(13, 1, 14, 12));
    });
}

QImage drawCoin()
{
    return drawn(QSize(40, 40), [](QPainter& p) {
        brush(p, QColor(230, 170, 30));
        p.drawEllipse(QRectF(3, 3, 34, 34));
        p.drawEllipse(QRectF(11, 11, 18, 18));
    });
}

// A hammer, large for the scene and small for the cursor and the inventory; the inventory's
// picture of a use item not yet taken is a grey silhouette.
QImage drawHammer(int size, const QColor& head, const QColor& handle)
{
    return drawn(QSize(size, size), [=](QPainter& p) {
        p.scale(size / 64.0, size / 64.0);
        brush(p, handle);
        p.drawRect(QRectF(28, 20, 8, 42));
        brush(p, head);
        p.drawRoundedRect(QRectF(8, 6, 48, 18), 4, 4);
    });
}

QImage drawGem(int size, const QColor& colour)
{
    return drawn(QSize(size, size), [=](QPainter& p) {
        p.scale(size / 64.0, size / 64.0);
        brush(p, colour);
        p.drawPolygon(QPolygonF({QPointF(14, 22), QPointF(24, 10), QPointF(40, 10),
                                 QPointF(50, 22), QPointF(32, 56)}));
        p.drawLine(QPointF(14, 22), QPointF(50, 22));
    });
}

// The gem set in its socket, shown once the gem is placed.
QImage drawSocketGem()
{
    return drawn(QSize(64, 64), [](QPainter& p) {
        brush(p, QColor(110, 110, 120));
        p.drawEllipse(QRectF(2, 2, 60, 60));
        p.drawImage(QPointF(8, 8), drawGem(48, QColor(40, 220, 120)));
    });
}

// --- scene furniture ---------------------------------------------------------------------------

QImage drawFountain()
{
    return drawn(QSize(160, 160), [](QPainter& p) {
        brush(p, QColor(160, 160, 170));
        p.drawRect(QRectF(10, 110, 140, 40));
        p.drawRect(QRectF(70, 50, 20, 60));
        brush(p, QColor(90, 170, 240));
        p.drawEllipse(QRectF(20, 100, 120, 20));
        p.drawEllipse(QRectF(60, 20, 40, 36));
    });
}

QImage drawChest()
{
    return drawn(QSize(128, 96), [](QPainter& p) {
        brush(p, QColor(130, 80, 30));
        p.drawRect(QRectF(6, 36, 116, 56));
        p.drawRoundedRect(QRectF(6, 6, 116, 36), 16, 16);
        brush(p, QColor(230, 200, 60));
        p.drawRect(QRectF(56, 34, 16, 20));
    });
}

QImage drawPainting()
{
    return drawn(QSize(144, 112), [](QPainter& p) {
        brush(p, QColor(190, 150, 60));
        p.drawRect(QRectF(2, 2, 140, 108));
        p.fillRect(QRectF(14, 14, 116, 84), QColor(120, 190, 240));
        p.fillRect(QRectF(14, 70, 116, 28), QColor(70, 150, 70));
        brush(p, QColor(250, 230, 90));
        p.drawEllipse(QRectF(96, 22, 20, 20));
    });
}

QImage drawSafe()
{
    return drawn(QSize(128, 128), [](QPainter& p) {
        brush(p, QColor(70, 80, 90));
        p.drawRoundedRect(QRectF(4, 4, 120, 120), 8, 8);
        brush(p, QColor(200, 200, 210));
        p.drawEllipse(QRectF(40, 40, 48, 48));
        p.drawLine(QPointF(64, 44), QPointF(64, 64));
    });
}

// A small slip of torn paper with the combination pencilled on it, lying a little askew: the
// clue of the lock, which the player has to spot among the study's clutter. It is small and of
// the greyed paper colour of the scrolls and books around it, so only a close look reads it.
QImage drawLockClue()
{
    return drawn(QSize(34, 16), [](QPainter& p) {
        p.translate(17, 8);
        p.rotate(-8);
        p.setPen(QPen(QColor(112, 102, 84), 1));
        brush(p, QColor(150, 140, 116));
        p.drawPolygon(QPolygonF({QPointF(-16, -5), QPointF(15, -6), QPointF(16, -1),
                                 QPointF(14, 1), QPointF(15, 5), QPointF(-15, 6)}));
        QFont font("DejaVu Sans");
        font.setPixelSize(7);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(70, 60, 64));
        p.drawText(QRectF(-15, -5, 30, 10), Qt::AlignCenter, "50613");
    });
}

QImage drawTable()
{
    return drawn(QSize(240, 128), [](QPainter& p) {
        brush(p, QColor(90, 50, 30));
        p.drawRect(QRectF(20, 60, 16, 66));
        p.drawRect(QRectF(204, 60, 16, 66));
        brush(p, QColor(20, 110, 60));
        p.drawRect(QRectF(4, 40, 232, 24));
        brush(p, QColor(245, 245, 245));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(70 + i * 36, 20, 26, 36));
    });
}

// The mirrored cursor: a cross on a transparent square of 102 pixels, centred on the square's
// middle, since the difference handler places the image 51 pixels up and left of the point it
// marks. Its bars lie on whole pixels: red, two pixels thick, edged in white.
QImage drawDoubleCursor()
{
    const int side = 102;
    const int c = side / 2;
    const int arm = 14;
    return drawn(QSize(side, side), [=](QPainter& p) {
        p.fillRect(QRect(c - arm - 1, c - 2, 2 * arm + 2, 4), QColor(255, 255, 255));
        p.fillRect(QRect(c - 2, c - arm - 1, 4, 2 * arm + 2), QColor(255, 255, 255));
        p.fillRect(QRect(c - arm, c - 1, 2 * arm, 2), QColor(220, 30, 30));
        p.fillRect(QRect(c - 1, c - arm, 2, 2 * arm), QColor(220, 30, 30));
    });
}

// --- puzzles -----------------------------------------------------------------------------------

// One number of the lock's wheels: a light tile with the digit.
QImage drawDigit(int digit)
{
    return drawn(QSize(48, 48), [digit](QPainter& p) {
        brush(p, QColor(235, 230, 215));
        p.drawRect(QRectF(1, 1, 46, 46));
        p.setFont(QFont("DejaVu Sans", 22, QFont::Bold));
        p.setPen(QColor(30, 30, 40));
        p.drawText(QRectF(0, 0, 48, 48), Qt::AlignCenter, QString::number(digit));
    });
}

// The arrows that turn a wheel, pointing up or down: normal, under the pointer, pressed.
QImage drawArrow(bool up, int frame)
{
    const QColor faces[] = {QColor(200, 170, 60), QColor(240, 210, 90), QColor(150, 120, 40)};
    return drawn(QSize(48, 40), [&](QPainter& p) {
        brush(p, faces[frame]);
        if (up)
            p.drawPolygon(QPolygonF({QPointF(24, 4), QPointF(44, 36), QPointF(4, 36)}));
        else
            p.drawPolygon(QPolygonF({QPointF(4, 4), QPointF(44, 4), QPointF(24, 36)}));
    });
}

// The battle's cards: the back, the right card's face (a star) and a wrong card's face (a cross).
QImage drawCard(int face)
{
    return drawn(QSize(96, 144), [face](QPainter& p) {
        brush(p, face == 0 ? QColor(40, 60, 160) : QColor(250, 250, 240));
        p.drawRoundedRect(QRectF(2, 2, 92, 140), 10, 10);
        if (face == 0) {
            p.setPen(QPen(QColor(200, 200, 240), 3));
            p.drawRoundedRect(QRectF(12, 12, 72, 120), 6, 6);
        } else if (face == 1) {
            brush(p, QColor(240, 190, 30));
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                const double radius = i % 2 ? 14 : 34;
                const double angle = i * M_PI / 5 - M_PI / 2;
                star << QPointF(48 + radius * std::cos(angle), 72 + radius * std::sin(angle));
            }
            p.drawPolygon(star);
        } else {
            p.setPen(QPen(QColor(210, 40, 40), 10, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(24, 48), QPointF(72, 96));
            p.drawLine(QPointF(72, 48), QPointF(24, 96));
        }
    });
}

// --- backgrounds and popups --------------------------------------------------------------------

// Where the scenes' widget files place the objects that the backgrounds draw or frame: the popup
// items, which are part of the picture (their own sprites are only the highlights over them), and
// the doors, which stand in doorways.
const QPointF paintingPosition(200, 180);
const QPointF chestPosition(400, 480);
const QPointF courtyardDoorPosition(1380, 360);
const QPointF safePosition(300, 400);
const QPointF studyDoorPositions[] = {QPointF(20, 300), QPointF(880, 300)};
const QPointF hallDoorPosition(272, 276);
const QPointF tablePosition(392, 470);

// The doorway around a door whose sprite stands at the position: a frame of the colour a little
// wider than the door's body (see drawDoor), a dark opening and a threshold at its foot.
void drawDoorway(QPainter& p, const QPointF& door, const QColor& frame)
{
    p.save();
    p.translate(door);
    brush(p, frame);
    p.drawRoundedRect(QRectF(4, 4, 104, 170), 12, 12);
    brush(p, QColor(20, 16, 14));
    p.drawRect(QRectF(16, 16, 80, 152));
    brush(p, frame.darker(130));
    p.drawRect(QRectF(-2, 166, 116, 10));
    p.restore();
}

// An opaque picture of the size, drawn by the drawing, with the fine grain of its surfaces added.
QImage texturedRoom(const QSize& size, const Drawing& draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    paint(image, draw);
    addGrain(image, image.rect(), 6);
    return image;
}

// An arched window in a wall: a stone surround, a dim interior and a sill.
void drawArchedWindow(QPainter& p, const QRectF& rect, const QColor& stone)
{
    p.save();
    p.setPen(Qt::NoPen);
    QPainterPath arch;
    arch.moveTo(rect.bottomLeft());
    arch.lineTo(rect.left(), rect.top() + rect.width() / 2);
    arch.arcTo(QRectF(rect.topLeft(), QSizeF(rect.width(), rect.width())), 180, -180);
    arch.lineTo(rect.bottomRight());
    arch.closeSubpath();
    p.setBrush(stone.lighter(115));
    p.drawPath(arch.translated(0, -8) + arch.translated(-8, 0) + arch.translated(8, 0));
    QLinearGradient dusk(rect.topLeft(), rect.bottomLeft());
    dusk.setColorAt(0, QColor(70, 62, 56));
    dusk.setColorAt(1, QColor(36, 30, 26));
    p.setBrush(dusk);
    p.drawPath(arch);
    p.fillRect(QRectF(rect.left() - 14, rect.bottom(), rect.width() + 28, 12), stone.darker(115));
    p.restore();
}

// A courtyard twice as wide as the screen: a stone wall with arched windows and wooden shelves,
// the painting on the wall, the chest on the flagstones, the doorway of the door to the study,
// and the afternoon light falling from the left.
QImage drawCourtyard()
{
    const QColor wall(170, 150, 120);
    return texturedRoom(QSize(1536, 768), [&](QPainter& p) {
        drawStoneWall(p, QRect(0, 0, 1536, 430), wall, 34);
        drawStoneWall(p, QRect(0, 430, 1536, 338), QColor(132, 120, 104), 22);
        QLinearGradient foot(QPointF(0, 430), QPointF(0, 470));
        foot.setColorAt(0, QColor(0, 0, 0, 110));
        foot.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRect(0, 430, 1536, 40), foot);
        for (int x = 400; x < 1300; x += 320)
            drawArchedWindow(p, QRectF(x, 150, 200, 200), wall);
        const QColor oak(128, 86, 48);
        for (int left : {16, 1226}) {
            p.fillRect(QRectF(left, 190, 10, 240), oak.darker(130));
            p.fillRect(QRectF(left + (left == 16 ? 174 : 134), 190, 10, 240), oak.darker(130));
            const qreal width = left == 16 ? 184 : 144;
            drawShelf(p, QRectF(left - 4, 300, width + 8, 12), oak);
            drawShelf(p, QRectF(left - 4, 410, width + 8, 12), oak);
        }
        drawDoorway(p, courtyardDoorPosition, wall.darker(150));
        p.drawImage(paintingPosition, drawPainting());
        p.drawImage(chestPosition, drawChest());
        drawLightFalloff(p, QRect(0, 0, 1536, 768), QPointF(300, 120), 1500, 120);
    });
}

// A study: plaster walls over a wooden wainscot, a window, a tall bookcase, the empty gem socket
// in the wall, the safe on the planked floor and the wooden doorways of its two doors; the light
// comes in at the window.
QImage drawStudy()
{
    const QColor plaster(90, 110, 130);
    const QColor walnut(96, 62, 38);
    return texturedRoom(QSize(1024, 768), [&](QPainter& p) {
        p.fillRect(QRect(0, 0, 1024, 360), plaster);
        drawPlanks(p, QRect(0, 360, 1024, 100), walnut.lighter(115), 34, false);
        p.fillRect(QRect(0, 354, 1024, 8), walnut.darker(120));
        drawPlanks(p, QRect(0, 460, 1024, 308), QColor(120, 80, 50), 26, true);
        // The window and its frame.
        QLinearGradient sky(QPointF(0, 100), QPointF(0, 320));
        sky.setColorAt(0, QColor(120, 160, 210));
        sky.setColorAt(1, QColor(190, 210, 230));
        p.fillRect(QRect(430, 40, 170, 170), sky);
        p.setPen(QPen(walnut, 8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(430, 40, 170, 170));
        p.drawLine(515, 40, 515, 210);
        p.drawLine(430, 125, 600, 125);
        drawShelf(p, QRectF(418, 210, 194, 10), walnut);
        drawShelf(p, QRectF(884, 280, 132, 10), walnut);
        // The bookcase, its back in shadow.
        p.setPen(Qt::NoPen);
        p.fillRect(QRect(144, 80, 262, 380), walnut.darker(110));
        p.fillRect(QRect(154, 90, 242, 360), walnut.darker(220));
        for (int shelf : {170, 262, 354, 446})
            drawShelf(p, QRectF(150, shelf, 250, 10), walnut);
        // The gem's empty socket.
        p.setPen(QPen(QColor(30, 24, 20), 2));
        brush(p, QColor(110, 110, 120));
        p.drawEllipse(QRectF(700, 200, 64, 64));
        brush(p, QColor(40, 40, 50));
        p.drawEllipse(QRectF(714, 214, 36, 36));
        for (const QPointF& door : studyDoorPositions)
            drawDoorway(p, door, QColor(150, 100, 60));
        p.drawImage(safePosition, drawSafe());
        drawLightFalloff(p, QRect(0, 0, 1024, 768), QPointF(515, 200), 900, 130);
    });
}

// The hall of the final battle: a dark stone hall with red banners, the stone doorway of the
// door back to the study between the left banner and the hearth, a hearth whose mantel holds
// treasures, the card table on the floorboards, and the warm light of the fire.
QImage drawHall()
{
    const QColor stone(60, 30, 70);
    return texturedRoom(QSize(1024, 768), [&](QPainter& p) {
        drawStoneWall(p, QRect(0, 0, 1024, 440), stone, 30);
        drawPlanks(p, QRect(0, 440, 1024, 328), QColor(70, 48, 40), 30, true);
        drawDoorway(p, hallDoorPosition, QColor(120, 104, 96));
        drawCloth(p, QRectF(200, 60, 80, 300), QColor(190, 36, 36));
        drawCloth(p, QRectF(744, 60, 80, 300), QColor(190, 36, 36));
        // The hearth: a stone surround, the fire's glow and the mantel above it.
        drawStoneWall(p, QRect(380, 262, 280, 178), QColor(120, 104, 96), 26);
        QRadialGradient fire(QPointF(520, 430), 110);
        fire.setColorAt(0, QColor(255, 190, 80));
        fire.setColorAt(0.4, QColor(170, 70, 20));
        fire.setColorAt(1, QColor(24, 12, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(fire);
        p.drawRect(QRectF(430, 320, 180, 120));
        drawShelf(p, QRectF(340, 250, 380, 14), QColor(110, 74, 44));
        p.setPen(QPen(QColor(30, 24, 20), 2));
        p.drawImage(tablePosition, drawTable());
        drawLightFalloff(p, QRect(0, 0, 1024, 768), QPointF(520, 400), 760, 150);
    });
}

// A popup panel: a framed board of the colour.
QImage drawPopup(const QSize& size, const QColor& colour)
{
    return drawn(size, [&](QPainter& p) {
        p.setPen(QPen(QColor(60, 40, 20), 8));
        brush(p, colour);
        p.drawRoundedRect(QRectF(4, 4, size.width() - 8, size.height() - 8), 16, 16);
    });
}

// The chest's popup: the open chest seen from above, its oak rim with brass corners around a
// lining of red velvet in soft folds, on which its one coin lies (the rim's top band, where the
// tests look for the board's colour, stays plain wood).
QImage drawChestPopup(const QColor& wood)
{
    const QSize size(480, 320);
    QImage board = drawPopup(size, wood);
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF lining(40, 64, 400, 216);
    p.setPen(QPen(wood.darker(160), 4));
    p.setBrush(QColor(104, 30, 40));
    p.drawRoundedRect(lining, 10, 10);
    p.setPen(Qt::NoPen);
    for (int fold = 0; fold < 8; ++fold) {
        const qreal left = lining.left() + 4 + fold * 49;
        QLinearGradient shade(QPointF(left, 0), QPointF(left + 49, 0));
        shade.setColorAt(0, QColor(70, 16, 26, 150));
        shade.setColorAt(0.5, QColor(160, 60, 70, 90));
        shade.setColorAt(1, QColor(70, 16, 26, 150));
        p.setBrush(shade);
        p.drawRect(QRectF(left, lining.top() + 4, 49, lining.height() - 8));
    }
    QLinearGradient depth(lining.topLeft(), QPointF(lining.left(), lining.top() + 40));
    depth.setColorAt(0, QColor(20, 6, 8, 200));
    depth.setColorAt(1, QColor(20, 6, 8, 0));
    p.setBrush(depth);
    p.drawRect(QRectF(lining.left() + 2, lining.top() + 2, lining.width() - 4, 40));
    p.setPen(QPen(QColor(90, 64, 24), 2));
    p.setBrush(QColor(190, 150, 70));
    for (const QPointF& corner : {QPointF(8, 8), QPointF(size.width() - 44, 8),
                                  QPointF(8, size.height() - 44),
                                  QPointF(size.width() - 44, size.height() - 44)})
        p.drawRoundedRect(QRectF(corner, QSizeF(36, 36)), 6, 6);
    return board;
}

// The safe's popup: the board with a golden band behind the middle row of the lock's wheels, the
// row that reads the combination (the wheels stand 56 + 24 pixels in, their reading row 184 to
// 232 pixels down).
QImage drawSafePopup()
{
    QImage board = drawPopup(QSize(640, 480), QColor(70, 80, 90));
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 20), 2));
    p.setBrush(QColor(220, 180, 60));
    p.drawRoundedRect(QRectF(64, 176, 512, 64), 8, 8);
    return board;
}

// One copy of the picture of the spot-the-difference popup: a house in a meadow. The left copy
// has three details that the right one lacks: a chimney, a bird and a flower.
void drawDifferencePicture(QPainter& p, const QPointF& origin, bool withDetails)
{
    p.save();
    p.translate(origin);
    p.fillRect(QRectF(0, 0, 380, 300), QColor(150, 210, 250));
    p.fillRect(QRectF(0, 200, 380, 100), QColor(90, 170, 80));
    brush(p, QColor(220, 120, 80));
    p.drawRect(QRectF(120, 120, 140, 110));
    brush(p, QColor(150, 50, 40));
    p.drawPolygon(QPolygonF({QPointF(100, 120), QPointF(190, 50), QPointF(280, 120)}));
    if (withDetails) {
        brush(p, QColor(110, 60, 40));
        p.drawRect(QRectF(230, 56, 18, 40));           // chimney at (239, 76)
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(40, 40, 20, 12), 0, 180 * 16); // bird at (60, 46)
        p.drawArc(QRectF(60, 40, 20, 12), 0, 180 * 16);
        brush(p, QColor(250, 60, 160));
        p.drawEllipse(QRectF(310, 240, 20, 20));       // flower at (320, 250)
    }
    p.restore();
}

// The whole screen: a dim frame holding the two copies 399 pixels apart.
QImage drawDifferenceScreen()
{
    QImage image(QSize(1024, 768), QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 160));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 24, 20), 2));
    painter.fillRect(QRectF(100, 170, 812, 330), QColor(200, 180, 140));
    drawDifferencePicture(painter, QPointF(113, 185), true);
    drawDifferencePicture(painter, QPointF(512, 185), false);
    return image;
}

// The scene's first screen (its left 1024 x 768 pixels) at an eighth of its size, framed, for
// the interface's level thumbnail.
QImage drawThumbnail(const QImage& background)
{
    QImage thumbnail = background.copy(0, 0, 1024, 768)
                           .scaled(128, 96, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    QPainter painter(&thumbnail);
    painter.setPen(QPen(QColor(200, 160, 80), 2));
    painter.drawRect(QRectF(1, 1, 126, 94));
    return thumbnail;
}

void writeFrames(ImageWriter& writer, const QString& stem, int count,
                 const std::function<QImage(int)>& draw)
{
    for (int frame = 0; frame < count; ++frame)
        writer.write(stem + "_" + QString::number(frame) + ".png", draw(frame));
}

} // namespace

void writeLevelImages(ImageWriter& writer)
{
    const QString dir = "sprites/levels/";
    writeFrames(writer, dir + "door", 4, drawDoor);
    writeFrames(writer, dir + "barrel", 2, drawBarrel);
    writeFrames(writer, dir + "difference_mark", 2, drawDifferenceMark);
    writeFrames(writer, dir + "popup_close_button", 4, drawCloseButton);

    writer.write(dir + "item_ring.png", drawRing());
    writer.write(dir + "item_coin.png", drawCoin());
    const QColor steel(120, 120, 130), wood(150, 100, 50), grey(80, 80, 80);
    const QColor green(40, 220, 120);
    writer.write(dir + "take_hammer.png", drawHammer(80, steel, wood));
    writer.write(dir + "take_gem.png", drawGem(48, green));
    writer.write(dir + "barrel_buster.png", drawHammer(48, steel, wood));
    writer.write(dir + "gem_socket_gem.png", drawSocketGem());
    writer.write(dir + "fountain.png", drawFountain());
    writer.write(dir + "chest_highlight.png", drawHighlight(drawChest()));
    writer.write(dir + "painting_highlight.png", drawHighlight(drawPainting()));
    writer.write(dir + "safe_highlight.png", drawHighlight(drawSafe()));
    writer.write(dir + "lock_clue.png", drawLockClue());
    writer.write(dir + "table_highlight.png", drawHighlight(drawTable()));
    writer.write(dir + "double_cursor.png", drawDoubleCursor());

    for (int digit = 0; digit < 10; ++digit)
        writer.write(dir + "digit_" + QString::number(digit) + ".png", drawDigit(digit));
    writeFrames(writer, dir + "arrow_up", 3, [](int frame) { return drawArrow(true, frame); });
    writeFrames(writer, dir + "arrow_down", 3, [](int frame) { return drawArrow(false, frame); });
    writer.write(dir + "card_back.png", drawCard(0));
    writer.write(dir + "card_right_front.png", drawCard(1));
    writer.write(dir + "card_wrong_front.png", drawCard(2));

    const QImage courtyard = drawCourtyard();
    const QImage study = drawStudy();
    const QImage hall = drawHall();
    writer.write(dir + "level_1_1_background.png", courtyard);
    writer.write(dir + "level_1_2_background.png", study);
    writer.write(dir + "level_12_1_background.png", hall);
    writer.write(dir + "level_1_1_gui_thumb.png", drawThumbnail(courtyard));
    writer.write(dir + "level_1_2_gui_thumb.png", drawThumbnail(study));
    writer.write(dir + "level_12_1_gui_thumb.png", drawThumbnail(hall));
    writer.write(dir + "level_1_1_popup_chest.png", drawChestPopup(wood));
    writer.write(dir + "level_1_2_popup_safe.png", drawSafePopup());
    writer.write(dir + "level_12_1_popup_battle.png",
                 drawPopup(QSize(800, 600), QColor(20, 90, 50)));
    writer.write(dir + "level_1_1_difference_painting.png", drawDifferenceScreen());

    writer.write("sprites/items/hammer.png", drawHammer(64, steel, wood));
    writer.write("sprites/items/hammer_missing.png", drawHammer(64, grey, grey));
    writer.write("sprites/items/gem.png", drawGem(64, green));
    writer.write("sprites/items/gem_missing.png", drawGem(64, grey));
}
