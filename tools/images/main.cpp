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
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_images <output folder>\n");
        return 2;
    }
    ImageWriter writer(QString::fromLocal8Bit(argv[1]));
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
