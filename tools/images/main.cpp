// Draws the sample game's images with QPainter and writes them as PNG files below the folder
// given on the command line. Runs at build time on the offscreen platform.
#include "BackgroundImages.h"
#include "BarImages.h"
#include "CursorImages.h"
#include "EffectImages.h"
#include "GuiImages.h"
#include "ImageWriter.h"
#include "ItemImages.h"
#include "LevelImages.h"
#include "OpenedImages.h"
#include "ParticleImages.h"
#include "ScreenImages.h"
#include "WidgetImages.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

namespace {

// The window icon: a dark-blue disc with a light ring and a bird-like chevron.
QImage drawIcon()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(230, 220, 180), 4));
    painter.setBrush(QColor(30, 50, 110));
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    painter.setPen(QPen(QColor(240, 240, 240), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(16, 28), QPointF(32, 40), QPointF(48, 28)}));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_images <output folder>\n");
        return 2;
    }
    ImageWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.write("icons/ostrel.png", drawIcon());
    writeCursorImages(writer);
    writeEffectImages(writer);
    writeItemImages(writer);
    writeBackgroundImages(writer);
    writeWidgetImages(writer);
    writeBarImages(writer);
    writeParticleImages(writer);
    writeLevelImages(writer);
    writeOpenedImages(writer);
    writeScreenImages(writer);
    writeGuiImages(writer);
    return writer.failed() ? 1 : 0;
}
