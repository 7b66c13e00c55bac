// Renders the sample game's bitmap fonts from the DejaVu TrueType fonts into glyph pages and
// font files below the folder given on the command line. Runs at build time on the offscreen
// platform.
#include "BitmapFontBuilder.h"
#include "../images/ImageWriter.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

const char* const DejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

struct FontSpec
{
    const char* id;
    const char* ttf;
    int pixelSize;
    int cellSize;
};

// "cambria_16" is the game's own font (the frames-per-second overlay and most labels); a
// larger cut serves headings.
const FontSpec Fonts[] = {
    {"cambria_16", "DejaVuSerif.ttf", 16, 24},
    {"cambria_24", "DejaVuSerif.ttf", 24, 32},
};

const int PageSize = 256;

// The line feed first, then printable ASCII from the space on, which puts the question mark at
// position 32, the engine's stand-in for a missing character; then the printable Latin-1
// characters.
QVector<QChar> fontCharacters()
{
    QVector<QChar> characters{QChar('\n')};
    for (ushort code = 32; code < 127; ++code)
        characters.append(QChar(code));
    for (ushort code = 0xA1; code <= 0xFF; ++code)
        if (code != 0xAD)
            characters.append(QChar(code));
    return characters;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_fonts <output folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    ImageWriter images(root);
    const QVector<QChar> characters = fontCharacters();
    for (const FontSpec& spec : Fonts) {
        BitmapFontBuilder font(spec.id, QString(DejaVuFolder) + spec.ttf, spec.pixelSize,
                               spec.cellSize, PageSize);
        if (!font.isValid()) {
            std::fprintf(stderr, "generate_fonts: cannot read %s\n", spec.ttf);
            return 1;
        }
        font.render(characters);
        if (!font.write(images, root)) {
            std::fprintf(stderr, "generate_fonts: cannot write the font %s\n", spec.id);
            return 1;
        }
    }
    return 0;
}
