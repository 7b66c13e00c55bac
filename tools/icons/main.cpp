// Makes the game's icons below the folder given: the window icon that the program reads
// ("icons/ostrel.png", 64 x 64) and the icon of the desktop's theme at the usual sizes, laid out
// as the hicolor theme is ("icons/hicolor/<n>x<n>/apps/<name>.png"). Without a source picture
// it draws the sample game's icon at each size; with one (a square PNG, best 256 x 256 or
// larger) it scales that picture.
// Runs at build time on the offscreen platform.
#include "ImageWriter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

const int windowIconSize = 64;
const int themeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The sample game's icon: a dark-blue disc with a light ring and a bird-like chevron, drawn on a
// 64-unit grid scaled to the size.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(QPen(QColor(230, 220, 180), 4));
    painter.setBrush(QColor(30, 50, 110));
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    painter.setPen(QPen(QColor(240, 240, 240), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(16, 28), QPointF(32, 40), QPointF(48, 28)}));
    return image;
}

// The icon at the size: drawn, or the source scaled smoothly.
QImage iconAt(const QImage& source, int size)
{
    if (source.isNull())
        return drawIcon(size);
    return source.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: generate_icons <output folder> <name> [<source picture>]\n");
        return 2;
    }
    QImage source;
    if (argc == 4) {
        source = QImage(QString::fromLocal8Bit(argv[3]));
        if (source.isNull() || source.width() != source.height()) {
            std::fprintf(stderr, "generate_icons: %s is not a square picture\n", argv[3]);
            return 1;
        }
    }
    ImageWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.write(QStringLiteral("icons/ostrel.png"), iconAt(source, windowIconSize));
    for (int size : themeSizes)
        writer.write(QStringLiteral("icons/hicolor/%1x%1/apps/%2.png")
                         .arg(size)
                         .arg(QString::fromLocal8Bit(argv[2])),
                     iconAt(source, size));
    return writer.failed() ? 1 : 0;
}
