/*
 * Paints five fixed pictures in memory and hands each to the image writer under its own path.
 * Every drawing function starts from a filled screen and paints back to front, so later shapes
 * cover earlier ones and the order of the calls is part of the picture. In each, the image is
 * declared before its painter, so that the painter is destroyed first.
 */
#include "ScreenImages.h"

#include "ImageWriter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Most shapes below use literal coordinates made for this size, with 512 as the middle column.
// Changing it alone would resize the backgrounds but leave the shapes where they are.
const QSize screenSize(1024, 768);

QImage blankScreen(const QColor& colour)
{
    // A new QImage holds undefined pixels, so the fill must come before any painting. The format
    // has no alpha, and translucent brushes blend into this colour.
    QImage image(screenSize, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The maker's mark: a bone-white crescent over a marrow-red disc on black, with a thin ring.
QImage drawMakerSplash()
{
    QImage image = blankScreen(QColor(8, 6, 10));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(512, 340);
    painter.setPen(QPen(QColor(200, 190, 170), 6));
    painter.setBrush(QColor(140, 30, 40));
    painter.drawEllipse(centre, 150, 150);
    // Subtracting one disc from the other, rather than painting over it, leaves the red visible in
    // the cut. The second disc sits 50 right and 40 up, so the crescent is thickest, about 74
    // pixels, at the lower left.
    QPainterPath crescent;
    crescent.addEllipse(centre + QPointF(-20, -10), 110, 110);
    QPainterPath bite;
    bite.addEllipse(centre + QPointF(30, -40), 100, 100);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 228, 210));
    painter.drawPath(crescent.subtracted(bite));
    painter.fillRect(312, 560, 400, 8, QColor(140, 30, 40));
    return image;
}

// The publisher's mark: a green kite over a field of blue stripes.
QImage drawPublisherSplash()
{
    QImage image = blankScreen(QColor(16, 40, 70));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stripes of 32 alternate with equal gaps of background, giving 12 stripes over the height of
    // 768.
    for (int y = 0; y < screenSize.height(); y += 64)
        painter.fillRect(0, y, screenSize.width(), 32, QColor(22, 52, 88));
    painter.setPen(QPen(QColor(240, 240, 230), 6));
    painter.setBrush(QColor(60, 170, 90));
    painter.drawPolygon(QPolygonF({QPointF(512, 160), QPointF(652, 340), QPointF(512, 560),
                                   QPointF(372, 340)}));
    // The two spars join opposite corners and cross at (512, 340). They follow the polygon because
    // its fill would hide them.
    painter.drawLine(QPointF(512, 160), QPointF(512, 560));
    painter.drawLine(QPointF(372, 340), QPointF(652, 340));
    return image;
}

// The manor at night on its hill, with a lit window: the opening of the story.
QImage drawIntroStory()
{
    QImage image = blankScreen(QColor(20, 24, 56));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 232, 200));
    painter.drawEllipse(QPointF(160, 120), 44, 44);
    painter.setBrush(QColor(24, 40, 30));
    painter.drawPolygon(QPolygon({QPoint(0, 560), QPoint(300, 440), QPoint(720, 430),
                                  QPoint(1024, 540), QPoint(1024, 768), QPoint(0, 768)}));
    // The walls end at 450, below the hill's top edge of roughly 431 to 438 here, so no sky shows
    // beneath the house. The roof's base at 262 likewise overlaps the walls' top at 260.
    painter.fillRect(380, 260, 280, 190, QColor(60, 50, 60));
    painter.setBrush(QColor(60, 50, 60));
    painter.drawPolygon(QPolygon({QPoint(360, 262), QPoint(520, 160), QPoint(680, 262)}));
    painter.fillRect(420, 300, 40, 50, QColor(250, 210, 110));
    painter.fillRect(580, 300, 40, 50, QColor(40, 34, 44));
    painter.fillRect(496, 380, 48, 70, QColor(40, 30, 26));
    return image;
}

// A card table under a lamp: the last battle is a game of cards.
QImage drawBattleStory()
{
    QImage image = blankScreen(QColor(40, 20, 24));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The alpha of 90 lets the room show through the beam. The table comes next and hides the
    // beam's flat base: at height 560 it reaches about 307 to each side, the base 308.
    painter.setBrush(QColor(250, 230, 160, 90));
    painter.drawPolygon(QPolygonF({QPointF(512, 60), QPointF(820, 560), QPointF(204, 560)}));
    painter.setBrush(QColor(30, 100, 60));
    painter.drawEllipse(QPointF(512, 520), 330, 110);
    const QColor cards[] = {QColor(240, 240, 235), QColor(200, 40, 40), QColor(240, 240, 235),
                            QColor(30, 30, 40), QColor(240, 240, 235)};
    // The count must match the array. Cards 60 wide at steps of 80 span 322 to 702, centred on
    // 512.
    for (int i = 0; i < 5; ++i) {
        painter.setBrush(cards[i]);
        painter.drawRoundedRect(QRectF(322 + i * 80, 470, 60, 86), 6, 6);
    }
    return image;
}

// Dawn over the hills with the manor's windows all lit: the end of the story.
QImage drawEndStory()
{
    QImage image = blankScreen(QColor(240, 170, 110));
    QPainter painter(&image);
    // Two bands cover the upper 340 rows, and the fill colour below them serves as the third band
    // of sky.
    painter.fillRect(0, 0, screenSize.width(), 200, QColor(120, 150, 200));
    painter.fillRect(0, 200, screenSize.width(), 140, QColor(200, 170, 170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 120));
    // The sun reaches down to 490 while the hill's edge there is near 454, so the hill painted
    // next makes it look half risen.
    painter.drawEllipse(QPointF(780, 420), 70, 70);
    painter.setBrush(QColor(60, 90, 60));
    painter.drawPolygon(QPolygon({QPoint(0, 520), QPoint(340, 430), QPoint(760, 450),
                                  QPoint(1024, 500), QPoint(1024, 768), QPoint(0, 768)}));
    painter.fillRect(300, 330, 280, 150, QColor(110, 90, 100));
    // The windows start at 330, 390, 450 and 510, all within the walls, which run from 300 to 580.
    for (int x = 330; x < 560; x += 60)
        painter.fillRect(x, 360, 30, 40, QColor(255, 230, 140));
    return image;
}

} // namespace

void writeScreenImages(ImageWriter& writer)
{
    writer.write("sprites/screens/marrowlight_splash.png", drawMakerSplash());
    writer.write("sprites/screens/plovik_splash.png", drawPublisherSplash());
    writer.write("sprites/screens/intro_story_screen.png", drawIntroStory());
    writer.write("sprites/screens/battle_story_screen.png", drawBattleStory());
    writer.write("sprites/screens/end_story_screen.png", drawEndStory());
}
