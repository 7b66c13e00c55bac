// Plain text and strings drawn through the Direct3D 9 back-end, checked on the presented pixels.
#include "support/RenderFixture.h"
#include "TextTestFiles.h"
#include "support/ImageBytes.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The pixels of a row from x0 up to x1 (not included): "#" where the red or green channel is
// lit, "." where it is dark.
QString row(const QImage& frame, int y, int x0, int x1)
{
    QString text;
    for (int x = x0; x < x1; ++x) {
        const QRgb pixel = frame.pixel(x, y);
        text += (qRed(pixel) > 128 || qGreen(pixel) > 128) ? '#' : '.';
    }
    return text;
}

// A 32-pixel page whose left half is white and whose right half is clear.
QImage halfWhitePage()
{
    QImage page(32, 32, QImage::Format_ARGB32);
    page.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x)
            page.setPixel(x, y, qRgba(255, 255, 255, 255));
    return page;
}

// The font "box": every letter a solid 4-pixel square (the page's white top-left quarter) and
// 6 wide, the space clear and 3 wide, the line feed clear and 0 wide, lines 8 apart. "shifted"
// is the same with a leading char space of 2 and a baseline offset of 3.
QMap<QString, QByteArray> boxFonts()
{
    QString glyphs = charElement('\n', 0, 0, 0.5f) + charElement(' ', 3, 0, 0.5f);
    for (char c = 'a'; c <= 'z'; ++c)
        glyphs += charElement(QChar(c), 6);
    const QString page = "<texture file=\"fonts/box.png\"/>";
    const QString metrics = "line_spacing=\"8\" bounding_size=\"4\" tex_size=\"0.5\" ";
    return {{"fonts/box.png", encodedImage(halfWhitePage())},
            {"fonts/box.xml", fontFile("id=\"box\" " + metrics, page + glyphs)},
            {"fonts/shifted.xml",
             fontFile("id=\"shifted\" leading_char_space=\"2\" baseline_offset=\"3\" " + metrics,
                      page + glyphs)}};
}

class TextDrawTest : public TextTestBase<RenderTest>
{
protected:
    void SetUp() override
    {
        TextTestBase<RenderTest>::SetUp();
        // Font pages come from the pack.
        TextureManager::destroy();
        TextureManager::create(true);
    }

    // Draws the string at the position with the wrap width in one frame.
    static QImage drawString(const QString& id, Float2 position, float width)
    {
        return drawFrame([&] { TextManager::drawString(position, id, false, 1.0f, width); });
    }
};

struct PlainCase
{
    Float2 position;
    float width;
    int align;
    int x;
    int y;
};

TEST_F(TextDrawTest, PlainTextIsAlignedAndPlacedOnWholePixels)
{
    mount(boxFonts());
    ASSERT_TRUE(TextManager::loadFontFile("fonts/box.xml", true));
    ASSERT_TRUE(TextManager::loadFontFile("fonts/shifted.xml", true));
    const FontInstance* box = TextManager::getFont("box", 0, 0);
    const Float4 white{1, 1, 1, 1};
    // "ab" is 12 wide: squares at x .. x+3 and x+6 .. x+9.
    const PlainCase cases[] = {
        {{10.7f, 5.2f}, 0, 0, 10, 5}, {{20.0f, 30.0f}, 100, 1, 108, 30},
        {{20.0f, 40.0f}, 100, 2, 64, 40}, {{20.0f, 50.0f}, 101, 2, 64, 50},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.x);
        float width = -1;
        const QImage frame = drawFrame(
            [&] { width = TextManager::drawText(c.position, "ab", box, white, c.width, c.align); });
        EXPECT_EQ(width, 12.0f);
        EXPECT_EQ(row(frame, c.y - 1, c.x - 2, c.x + 12), "..............");
        EXPECT_EQ(row(frame, c.y, c.x - 2, c.x + 12), "..####..####..");
        EXPECT_EQ(row(frame, c.y + 3, c.x - 2, c.x + 12), "..####..####..");
        EXPECT_EQ(row(frame, c.y + 4, c.x - 2, c.x + 12), "..............");
    }

    QImage frame = drawFrame([&] {
        TextManager::drawText(Float2{-0.5f, 10}, "ab", box, white, 0, 0);
        TextManager::drawText(Float2{10, 20}, "ab", TextManager::getFont("shifted", 0, 0), white,
                              0, 0);
        // A character without a glyph takes no room when drawn but a gap when measured.
        EXPECT_EQ(TextManager::drawText(Float2{0, 40}, "a#b", TextManager::getFont("box", 1, 0),
                                        white, 0, 0), 14.0f);
        EXPECT_EQ(TextManager::drawText(Float2{0, 60}, "ab", box, white, 100, 3), 0.0f);
        EXPECT_EQ(TextManager::drawText(Float2{0, 60}, "", box, white, 100, 0), 0.0f);
    });
    EXPECT_EQ(row(frame, 10, 0, 12), "###..####...");
    EXPECT_EQ(row(frame, 17, 6, 20), "..####..####..");
    EXPECT_EQ(row(frame, 16, 6, 20), "..............");
    EXPECT_EQ(row(frame, 40, 0, 14), "####...####...");
    EXPECT_EQ(row(frame, 60, 0, 120), QString(120, '.'));
}

TEST_F(TextDrawTest, PagesKeepTheirNumbersAndComeBackAfterAReload)
{
    const QString body = "<texture file=\"fonts/red.png\"/><texture file=\"fonts/missing.png\"/>"
                         "<texture file=\"fonts/green.png\"/>"
                         + charElement('r', 6, 0) + charElement('m', 6, 1) + charElement('g', 6, 2)
                         + charElement('z', 6, 7);
    mount({{"fonts/red.png", encodedImage(solidImage(32, 32, qRgb(255, 0, 0)))},
           {"fonts/green.png", encodedImage(solidImage(32, 32, qRgb(0, 255, 0)))},
           {"fonts/pages.xml", fontFile("bounding_size=\"4\" tex_size=\"1\" id=\"pages\"", body)}});
    ASSERT_TRUE(TextManager::loadFontFile("fonts/pages.xml", true));
    FontInstance* font = TextManager::getFont("pages", 0, 0);
    const FontInfo* info = font->getFontInfo();
    ASSERT_EQ(info->getPageCount(), 3);
    EXPECT_EQ(info->getTextureName(0), "fonts/red.png");
    EXPECT_TRUE(info->getTextureName(1).isNull());
    EXPECT_EQ(info->getTextureName(2), "fonts/green.png");
    EXPECT_TRUE(info->getTextureName(3).isNull());

    // A glyph on the missing page, or on a page past the list, is not drawn with whatever
    // texture was bound before it.
    const auto draw = [&] {
        return drawFrame([&] {
            TextManager::drawText(Float2{0, 0}, "rgmzr", font, Float4{1, 1, 1, 1}, 0, 0);
        });
    };
    // The colour each of the five glyphs left at its cell's second pixel.
    const auto expectGlyphs = [](const QImage& frame, const std::array<QRgb, 5>& expected) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(frame.pixel(i * 6 + 1, 1) & 0xFFFFFF, expected[i] & 0xFFFFFF) << i;
    };
    const QImage before = draw();
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), black = qRgb(0, 0, 0);
    expectGlyphs(before, {red, green, black, black, red});

    TextureManager::reloadAllTextures();
    EXPECT_TRUE(TextureManager::hasTexture("fonts/red.png"));
    EXPECT_TRUE(TextureManager::hasTexture("fonts/green.png"));
    EXPECT_EQ(info->getPageCount(), 3);
    EXPECT_EQ(info->getTextureName(2), "fonts/green.png");
    EXPECT_EQ(draw(), before);

    // A page whose texture the manager let go is missing too, though the font still names it.
    ASSERT_TRUE(TextureManager::releaseTexture("fonts/green.png"));
    expectGlyphs(draw(), {red, black, black, black, red});
}

TEST_F(TextDrawTest, StringLinesWrapAndAlignAsLaidOut)
{
    QMap<QString, QByteArray> files = boxFonts();
    loadStrings("<string id=\"left\"><block font=\"box\">ab cd ef</block></string>"
                "<string id=\"right\"><block font=\"box\" align=\"right\">ab cde  </block></string>"
                "<string id=\"center\"><block font=\"box\" align=\"center\">ab cde</block></string>"
                "<string id=\"feeds\"><block font=\"box\">aaaa \n\nbb\n\ncd</block></string>"
                "<string id=\"unwrapped\"><block font=\"box\">ab cd\nef</block></string>"
                "<string id=\"far\"><block font=\"box\" align=\"right\">ab</block></string>",
                files);
    // left at width 20: "ab cd" would be 27 wide, so every word stands on its own line.
    QImage frame = drawString("left", Float2{10, 10}, 20);
    for (int line = 0; line < 3; ++line)
        EXPECT_EQ(row(frame, 10 + line * 8, 8, 24), "..####..####....") << line;
    EXPECT_EQ(TextManager::getCurrentLanguage()->getLayout("left", 20), nullptr);

    // right at width 30: "ab" ends at the right edge, and so does "cde" (its trailing white
    // space has no width).
    frame = drawString("right", Float2{100, 10}, 30);
    EXPECT_EQ(row(frame, 10, 100, 132), "..................####..####....");
    EXPECT_EQ(row(frame, 18, 100, 132), "............####..####..####....");

    // center at width 31: offsets (31 - 12) / 2 = 9.5 and (31 - 18) / 2 = 6.5, floored.
    frame = drawString("center", Float2{100, 50}, 31);
    EXPECT_EQ(row(frame, 50, 100, 131), ".........####..####............");
    EXPECT_EQ(row(frame, 58, 100, 131), "......####..####..####.........");
    EXPECT_NE(TextManager::getCurrentLanguage()->getLayout("center", 31), nullptr);

    // feeds at width 24: the line feeds of the white space that overflows after "aaaa" are
    // dropped; the two after "bb" leave an empty line.
    frame = drawString("feeds", Float2{0, 100}, 24);
    EXPECT_EQ(row(frame, 100, 0, 24), "####..####..####..####..");
    EXPECT_EQ(row(frame, 108, 0, 24), "####..####..............");
    EXPECT_EQ(row(frame, 116, 0, 24), QString(24, '.'));
    EXPECT_EQ(row(frame, 124, 0, 24), "####..####..............");

    // width 0 does not wrap: only the line feed breaks. Aligned strings cache their layout
    // under the unwrapped width.
    frame = drawString("unwrapped", Float2{0, 150}, 0);
    EXPECT_EQ(row(frame, 150, 0, 27), "####..####.....####..####..");
    EXPECT_EQ(row(frame, 158, 0, 27), "####..####.................");
    EXPECT_EQ(TextManager::getStringHeight("unwrapped", 0), 0.0f);
    drawString("far", Float2{0, 0}, 0);
    EXPECT_NE(TextManager::getCurrentLanguage()->getLayout("far", 1e13f), nullptr);
}

TEST_F(TextDrawTest, BlocksDrawInTheirColoursOrWithTheGivenAlpha)
{
    loadStrings("<string id=\"s\"><block font=\"box\" red=\"255\" green=\"0\" blue=\"0\">ab</block>"
                "<block font=\"box\" red=\"0\" green=\"255\" blue=\"0\" alpha=\"128\">c</block>"
                "</string>",
                boxFonts());
    QImage frame = drawString("s", Float2{0, 0}, 100);
    EXPECT_EQ(frame.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(frame.pixel(7, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NEAR(qGreen(frame.pixel(13, 1)), 128, 2);
    EXPECT_EQ(qRed(frame.pixel(13, 1)), 0);

    frame = drawFrame([] { TextManager::drawString(Float2{0, 0}, "s", true, 0.5f, 100); });
    EXPECT_NEAR(qRed(frame.pixel(1, 1)), 128, 2);
    EXPECT_NEAR(qGreen(frame.pixel(13, 1)), 128, 2);

    frame = drawFrame([] { TextManager::drawString(Float2{0, 0}, "none", false, 1, 100); });
    EXPECT_EQ(row(frame, 1, 0, 30), QString(30, '.'));
}

// The font "tile": every letter a solid square exactly as wide as its advance (6), so a drawn
// line of letters covers its measured width and nothing more; the space (3 wide) and the line
// feed (0 wide) are clear; lines 8 apart, so each line's squares stand in rows of their own.
QMap<QString, QByteArray> tileFont()
{
    QString glyphs = charElement('\n', 0, 0, 0.5f) + charElement(' ', 3, 0, 0.5f);
    for (char c = 'a'; c <= 'z'; ++c)
        glyphs += charElement(QChar(c), 6);
    QMap<QString, QByteArray> files = boxFonts();
    files.insert("fonts/tile.xml",
                 fontFile("id=\"tile\" line_spacing=\"8\" bounding_size=\"6\" tex_size=\"0.5\"",
                          "<texture file=\"fonts/box.png\"/>" + glyphs));
    return files;
}

// The lit columns (as row() tells them) of a band of rows, as "first..last", or "-" when
// nothing is lit.
QString litExtent(const QImage& frame, int top, int bottom)
{
    int first = frame.width();
    int last = -1;
    for (int y = std::max(top, 0); y < std::min(bottom, frame.height()); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qRed(frame.pixel(x, y)) > 128 || qGreen(frame.pixel(x, y)) > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < 0 ? QString("-") : QString("%1..%2").arg(first).arg(last);
}

struct AwkwardCase
{
    const char* name;
    const char* text;
    float width;
    // How much shorter than measured every line after the first is drawn: the white space word
    // that holds the line feed ending the line above counts in the next line's width (it moves
    // the next word for wrapping) but draws nothing there.
    int feedShortfall;
};

// Letters are 6 wide, the space 3, the line feed 0. White space at the ends of a line is
// never measured nor drawn.
const AwkwardCase AwkwardCases[] = {
    {"plain wrapping", "aaa bb cc dd", 30, 0},
    {"a word longer than the width", "abcdefghij kl", 24, 0},
    {"a line feed", "ab\ncd", 100, 0},
    {"consecutive line feeds", "ab\n\n\ncd", 100, 0},
    {"spaces at the ends around line feeds", "ab   \n\ncd  ", 100, 9},
    {"white space after a line feed", "ab\n   cd", 100, 9},
    {"leading spaces", "   ab cd", 100, 0},
    {"white space wider than the next word", "aaa    b", 24, 0},
    {"overflowing white space holding line feeds", "aaaa \n\nbb", 24, 0},
    {"white space alone", "  ", 50, 0},
    {"empty", "", 50, 0},
};

const char* const Alignments[] = {"left", "right", "center"};

// Every string is measured and drawn at each alignment: each line's lit squares must start at
// the line's measured left edge (its floored alignment offset) and end at its measured right
// edge, less the feed shortfall after the first line; a line measured 0 wide draws nothing,
// and nothing is drawn between or below the measured lines.
TEST_F(TextDrawTest, AwkwardStringsAreDrawnOnTheLinesTheyMeasure)
{
    QString strings;
    for (int i = 0; i < int(std::size(AwkwardCases)); ++i)
        for (const char* align : Alignments)
            strings += QString("<string id=\"s%1_%2\"><block font=\"tile\" align=\"%2\">%3</block>"
                               "</string>")
                           .arg(i)
                           .arg(align, AwkwardCases[i].text);
    loadStrings(strings, tileFont());
    const int x0 = 100;
    const int y0 = 10;
    for (int i = 0; i < int(std::size(AwkwardCases)); ++i) {
        const AwkwardCase& c = AwkwardCases[i];
        for (int a = 0; a < int(std::size(Alignments)); ++a) {
            SCOPED_TRACE(QString("%1, %2").arg(c.name, Alignments[a]).toStdString());
            const QString id = QString("s%1_%2").arg(i).arg(Alignments[a]);
            const QVector<Float2> lines = layoutLines(id, c.width);
            EXPECT_EQ(TextManager::getStringHeight(id, c.width), 8.0f * lines.size());
            const QImage frame = drawString(id, Float2{float(x0), float(y0)}, c.width);

            // Each line's squares fill rows top .. top + 5 of its 8-row band.
            QStringList expected;
            QStringList drawn;
            for (int line = 0; line < lines.size(); ++line) {
                const float width = lines[line].x;
                const float free = c.width - width;
                const float offset = a == 0 ? 0.0f : a == 1 ? free : free * 0.5f;
                const int left = x0 + int(std::floor(offset));
                const int right = left + int(width) - 1 - (line > 0 ? c.feedShortfall : 0);
                expected += width > 0 ? QString("%1..%2").arg(left).arg(right) : QString("-");
                drawn += litExtent(frame, y0 + 8 * line, y0 + 8 * line + 6);
                EXPECT_EQ(litExtent(frame, y0 + 8 * line + 6, y0 + 8 * line + 8), "-") << line;
            }
            EXPECT_EQ(drawn.join(" | "), expected.join(" | "));
            EXPECT_EQ(litExtent(frame, 0, y0), "-");
            EXPECT_EQ(litExtent(frame, y0 + 8 * int(lines.size()), frame.height()), "-");
        }
    }
}

// The font "solid": every letter a solid white square and the space a solid green one, each
// exactly as wide as its advance (10), so every glyph drawn shows where it stands; the line
// feed is clear and 0 wide; lines 10 apart.
QMap<QString, QByteArray> solidFont()
{
    QImage page = halfWhitePage();
    for (int y = 0; y < page.height(); ++y)
        for (int x = page.width() / 2; x < page.width(); ++x)
            page.setPixel(x, y, qRgba(0, 255, 0, 255));
    QString glyphs = charElement('\n', 0) + charElement(' ', 10, 0, 0.5f);
    for (char c = 'a'; c <= 'z'; ++c)
        glyphs += charElement(QChar(c), 10);
    return {{"fonts/solid.png", encodedImage(page)},
            {"fonts/solid.xml",
             fontFile("id=\"solid\" line_spacing=\"10\" bounding_size=\"10\" tex_size=\"0.5\"",
                      "<texture file=\"fonts/solid.png\"/>" + glyphs)}};
}

// The runs of white and of green pixels along a row, as "white 10..29, green 30..39".
QString colourRuns(const QImage& frame, int y)
{
    QStringList runs;
    QString current;
    int start = 0;
    for (int x = 0; x <= frame.width(); ++x) {
        QString colour;
        if (x < frame.width()) {
            const QRgb pixel = frame.pixel(x, y);
            if (qGreen(pixel) > 128)
                colour = qRed(pixel) > 128 ? "white" : "green";
        }
        if (colour == current)
            continue;
        if (!current.isEmpty())
            runs += QString("%1 %2..%3").arg(current).arg(start).arg(x - 1);
        current = colour;
        start = x;
    }
    return runs.join(", ");
}

struct TrailingSpaceCase
{
    const char* text;
    const char* align;
    float width;
    // The runs of each line, drawn at x 100, the lines separated by " | ".
    const char* lines;
};

// Letters are white and spaces green, all 10 wide. White space that trails a line is drawn
// only where it ends within the width at the line's alignment.
const TrailingSpaceCase TrailingSpaceCases[] = {
    {"aa ", "left", 100, "white 100..119, green 120..129"},
    {"aa ", "center", 100, "white 140..159, green 160..169"},
    {"aa ", "right", 100, "white 180..199"},
    {"aaa bb ", "left", 45, "white 100..129, green 130..139 | white 100..119, green 120..129"},
    {"aaa bb ", "center", 45, "white 107..136 | white 112..131, green 132..141"},
    {"aaa bb ", "right", 45, "white 115..144 | white 125..144"},
    // The line feed of white space that is not drawn still ends the line; that white space
    // still moves the next word, which therefore ends short of the edge.
    {"aa \nbb", "right", 100, "white 180..199 | white 170..189"},
};

TEST_F(TextDrawTest, TrailingWhiteSpaceIsNeverDrawnPastTheWidth)
{
    QString strings;
    for (int i = 0; i < int(std::size(TrailingSpaceCases)); ++i)
        strings += QString("<string id=\"s%1\"><block font=\"solid\" align=\"%2\">%3</block>"
                           "</string>")
                       .arg(i)
                       .arg(TrailingSpaceCases[i].align, TrailingSpaceCases[i].text);
    loadStrings(strings, solidFont());
    for (int i = 0; i < int(std::size(TrailingSpaceCases)); ++i) {
        const TrailingSpaceCase& c = TrailingSpaceCases[i];
        SCOPED_TRACE(QString("\"%1\" %2").arg(c.text, c.align).toStdString());
        const QImage frame = drawString(QString("s%1").arg(i), Float2{100, 10}, c.width);
        const QStringList lines = QString(c.lines).split(" | ");
        QStringList drawn;
        for (int line = 0; line < lines.size(); ++line)
            drawn += colourRuns(frame, 15 + 10 * line);
        EXPECT_EQ(drawn.join(" | "), c.lines);
        // Nothing at all past the block's right edge, on any row.
        const int pastEdge = 100 + int(c.width);
        const QImage beyond = frame.copy(pastEdge, 0, frame.width() - pastEdge, frame.height());
        EXPECT_EQ(litExtent(beyond, 0, beyond.height()), "-");
    }
}

TEST_F(TextDrawTest, LinesBeyondTheLayoutStartAtTheLeftEdge)
{
    loadStrings("<string id=\"s\"><block font=\"box\" align=\"right\">ab\ncd\nef</block></string>",
                boxFonts());
    // A layout that knows only the first line.
    TextLayout* layout = new TextLayout;
    layout->addLine(12, 8);
    TextManager::getCurrentLanguage()->setLayout("s", 40, layout);
    const QImage frame = drawString("s", Float2{0, 0}, 40);
    EXPECT_EQ(row(frame, 0, 0, 40), "............................####..####..");
    EXPECT_EQ(row(frame, 8, 0, 40), "####..####..............................");
    EXPECT_EQ(row(frame, 16, 0, 40), "####..####..............................");
}

} // namespace
