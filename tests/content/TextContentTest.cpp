// The sample game's fonts and English strings as the build packs them, measured and drawn on
// the software Direct3D 9 device.
#include "support/RenderFixture.h"
#include "support/MountedPack.h"
#include "support/PackBuilder.h"
#include "support/PackFiles.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/Glyph.h"
#include "engine/render/Language.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextString.h"
#include "engine/render/TextWord.h"

#include <QCoreApplication>
#include <QHash>
#include <QXmlStreamReader>

namespace {

// The engine's resource loading of text from the game pack, with a window to draw in.
class SampleTextTest : public RenderTest
{
protected:
    // The order matters: the pack has to be mounted before the font and language lists are read by
    // their paths inside it, and a language can be chosen only once its list is loaded. A failed
    // ASSERT here ends the set-up, and GoogleTest then skips the test body.
    void SetUp() override
    {
        RenderTest::SetUp();
        // Replaced after the base set-up, so that the tests run with a manager created with true
        // whatever the base class left in place.
        TextureManager::destroy();
        TextureManager::create(true);
        TextManager::create();
        pack.reset(new MountedPack(gamePackPath()));
        ASSERT_TRUE(pack->isMounted()) << qPrintable(gamePackPath());
        TextManager::loadFontList("xml/font_list.xml", true);
        ASSERT_TRUE(TextManager::loadLanguageList("xml/languages.xml", true));
        // Calling first() on an empty list is not allowed, so the next line depends on this check.
        ASSERT_FALSE(TextManager::getLanguageIds().isEmpty());
        ASSERT_TRUE(TextManager::setLanguage(TextManager::getLanguageIds().first()));
    }

    // Undoes SetUp in reverse: the text manager goes while the pack is still mounted, and the base
    // class is torn down last.
    void TearDown() override
    {
        TextManager::destroy();
        pack.reset();
        RenderTest::TearDown();
    }

    // Saves the frame beside the test program for a person to look at.
    static void saveShot(const QImage& frame, const QString& name)
    {
        // A failed save marks the test as failed but lets it run on. A picture of the same name
        // from an earlier run is overwritten.
        EXPECT_TRUE(frame.save(QCoreApplication::applicationDirPath() + "/" + name));
    }

    std::unique_ptr<MountedPack> pack;
};

// The characters of a word's glyphs.
QString wordText(const TextWord* word, const FontInfo* info)
{
    // The indices are places in one font's glyph table and not character codes: in these fonts
    // index 32 is '?', not the space. The info passed in must therefore be that of the font the
    // word was laid out with.
    QString text;
    for (int index : word->getGlyphIndices())
        text += info->getGlyphAt(uint(index))->getChar();
    return text;
}

TEST_F(SampleTextTest, FontsHaveEveryPageAndTheQuestionMarkAsStandIn)
{
    // The lists are compared in order, so the fonts must also come back in this order.
    EXPECT_EQ(TextManager::getFontNames(), QStringList({"cambria_16", "cambria_24"}));
    for (const QString& id : TextManager::getFontNames()) {
        SCOPED_TRACE(qPrintable(id));
        const FontInfo* info = TextManager::getFont(id, 0, 0)->getFontInfo();
        EXPECT_EQ(info->getGlyphCount(), 190);
        EXPECT_EQ(info->getGlyphAt(32)->getChar(), QChar('?'));
        // The line feed has a glyph of its own, which must add nothing to a line's width.
        EXPECT_EQ(info->getGlyph('\n')->getWidth(), 0u);
        EXPECT_GT(info->getGlyph(QChar(0xE9))->getWidth(), 0u);
        // Stops here when there are too few pages, which also keeps the loop below from passing
        // without looking at any.
        ASSERT_GE(info->getPageCount(), 2);
        for (int page = 0; page < info->getPageCount(); ++page) {
            EXPECT_FALSE(info->getTextureName(page).isNull()) << page;
            EXPECT_EQ(TextureManager::getTextureSize(info->getTextureName(page)),
                      (Float2{256, 256}));
        }
    }
    const FontInstance* cambria = TextManager::getFont("cambria_16", 0, 0);
    EXPECT_EQ(cambria->getFontInfo()->getLineSpacing(), 19u);
    const float width = TextManager::getTextWidth("Marrowlight", cambria);
    EXPECT_GT(width, 70.0f);
    EXPECT_LT(width, 110.0f);
    // The 1 in getFont's second argument widens the gaps between letters by a pixel: the 11
    // letters of "Marrowlight" have 10 gaps, hence 10 more.
    EXPECT_EQ(TextManager::getTextWidth("Marrowlight", TextManager::getFont("cambria_16", 1, 0)),
              width + 10.0f);
}

TEST_F(SampleTextTest, EnglishIsLoadedFirstWithItsAccentedWords)
{
    EXPECT_EQ(TextManager::getLanguageIds(), QStringList({"english"}));
    EXPECT_EQ(TextManager::getCurrentLanguage()->getId(), "english");
    const TextString* accents = TextManager::getString("text_sample_non_ascii");
    ASSERT_NE(accents, nullptr);
    // Only the first block is read, so the comparison below also requires the whole sentence to
    // sit in one block.
    const TextBlock* block = accents->getBlocks().first();
    QStringList words;
    for (const TextWord* word : block->getWords())
        words << wordText(word, block->getFont()->getFontInfo());
    // The words are joined with nothing between them, so the spaces in the expected text must come
    // from glyphs held in the words themselves.
    EXPECT_EQ(words.join(""), QString::fromUtf8("Déjà vu über alles, naïve façade"));
    EXPECT_NE(TextManager::getString("empty_string"), nullptr);
    // A string without text still takes the height of one line.
    EXPECT_EQ(TextManager::getStringHeight("empty_string", 100), 19.0f);

    // The heading's two fonts: the line feed that ends "The Lighthouse" is in the large font's
    // block, which gives that line its height; the last line takes the small font's 19 + 2.
    const float large = TextManager::getFont("cambria_24", 0, 0)->getFontInfo()->getLineSpacing();
    EXPECT_EQ(TextManager::getStringHeight("text_sample_heading", 1000), large + 21.0f);
    // At 150 the large heading no longer fits on one line and wraps to two, while the small last
    // line stays single.
    EXPECT_EQ(TextManager::getStringHeight("text_sample_heading", 150), 2 * large + 21.0f);
    EXPECT_EQ(TextManager::getStringHeight("text_sample_lines", 1000), 4 * 19.0f);
}

// The columns that hold lit pixels in rows top to bottom (exclusive), as (first, last); (-1, -1)
// when none.
QPair<int, int> litColumns(const QImage& frame, int top, int bottom)
{
    // The rows must lie inside the frame, since QImage::pixel is not valid outside it. The mask
    // drops alpha, so opaque black counts as unlit.
    int first = -1, last = -1;
    for (int x = 0; x < frame.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if ((frame.pixel(x, y) & 0xFFFFFF) != 0) {
                // Columns are visited left to right, so the first hit is the leftmost, and last is
                // overwritten until it holds the rightmost. With ink in columns 18 and 40 only,
                // the result is (18, 40).
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

TEST_F(SampleTextTest, AWrappedCentredTwoColourStringIsDrawn)
{
    const QString id = "text_sample_two_colours";
    const float width = 220;
    const Float2 position{18, 20};
    const QImage frame = drawFrame(
        [&] { TextManager::drawString(position, id, false, 1.0f, width); });
    saveShot(frame, "text_two_colours.png");

    const TextLayout* layout = TextManager::getCurrentLanguage()->getLayout(id, width);
    ASSERT_NE(layout, nullptr);
    // Proves that the string really wraps at this width, so that the loop below checks several
    // lines.
    ASSERT_GE(layout->getLineCount(), 4);
    EXPECT_EQ(TextManager::getStringHeight(id, width), 19.0f * layout->getLineCount());

    int yellow = 0, blue = 0;
    for (int line = 0; line < layout->getLineCount(); ++line) {
        SCOPED_TRACE(line);
        const int top = int(position.y) + 19 * line;
        const QPair<int, int> ink = litColumns(frame, top, top + 19);
        // A blank line would give (-1, -1) and make the column checks below meaningless, so the
        // test stops there.
        ASSERT_GE(ink.first, 0);
        // Centred in the wrap width: the ink's middle is the box's middle, and no line is
        // wider than the box.
        EXPECT_NEAR((ink.first + ink.second) / 2.0, position.x + width / 2, 3.0);
        // The box runs from column 18 to 238, with its middle at 128.
        EXPECT_GE(ink.first, int(position.x));
        EXPECT_LE(ink.second, int(position.x + width));
        for (int y = top; y < top + 19; ++y)
            for (int x = ink.first; x <= ink.second; ++x) {
                const QRgb p = frame.pixel(x, y);
                // Each condition adds 0 or 1. The limits on blue, below 100 here and above 200 on
                // the next line, keep a pixel from counting as both colours, and dim edge pixels
                // count as neither.
                yellow += qRed(p) > 200 && qGreen(p) > 160 && qBlue(p) < 100;
                blue += qBlue(p) > 200 && qRed(p) < 140 && qGreen(p) > 150;
            }
        // The counts run on over all lines, so blue can be tested for the first line alone only at
        // this point.
        if (line == 0) {
            EXPECT_EQ(blue, 0) << "the first line is all yellow";
        }
    }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(blue, 100);
    // Nothing above the string or below its last line.
    EXPECT_EQ(litColumns(frame, 0, int(position.y)).first, -1);
    // With four lines this is 20 + 76 = 96, and the check starts two rows lower, at 98.
    const int bottom = int(position.y + TextManager::getStringHeight(id, width));
    EXPECT_EQ(litColumns(frame, bottom + 2, frame.height()).first, -1);
}

TEST_F(SampleTextTest, EverySampleStringDrawsForAPerson)
{
    // The samples need this size: the right-hand column reaches 340 + 280 = 620, and the last text
    // starts at row 440.
    ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(640, 480, 32, false)));
    const struct
    {
        const char* id;
        Float2 position;
        float width;
    } samples[] = {
        {"text_sample_heading", {20, 10}, 600},       {"text_sample_left", {20, 70}, 280},
        {"text_sample_right", {340, 70}, 280},        {"text_sample_center", {20, 170}, 280},
        {"text_sample_lines", {340, 170}, 280},       {"text_sample_non_ascii", {20, 270}, 600},
        {"text_sample_two_colours", {20, 310}, 600},
    };
    const QImage frame = drawFrame([&] {
        for (const auto& s : samples) {
            // Set again for each sample, so that a plate's colour does not depend on what the text
            // before it left behind.
            RenderManager::setColor(0.2f, 0.2f, 0.3f, 1.0f);
            RenderManager::setTexturingEnabled(false);
            // Measured at the same width as the drawing below, so the plate covers the wrapped
            // text with a margin of 2 pixels on each side.
            const float height = TextManager::getStringHeight(s.id, s.width);
            RenderManager::drawQuad(Float2{s.position.x - 2, s.position.y - 2},
                                    Float2{s.position.x + s.width + 2, s.position.y + height + 2});
            // The glyphs come from textures, so texturing must be back on before the string is
            // drawn.
            RenderManager::setTexturingEnabled(true);
            TextManager::drawString(s.position, s.id, false, 1.0f, s.width);
        }
        TextManager::drawText(Float2{20, 440}, QString::fromUtf8("Plain text: 42 fps, \u00A9 Marrowlight"),
                              TextManager::getFont("cambria_16", 0, 0), Float4{1, 0.5f, 0.5f, 1},
                              600, 1);
    });
    saveShot(frame, "text_samples.png");
    // Any lit pixel is enough here, even a plate's; the look of the text is judged by eye from the
    // saved picture.
    EXPECT_NE(litColumns(frame, 0, 480).first, -1);
}

TEST_F(SampleTextTest, TheFramesPerSecondOverlayDrawsWithTheTextManagerAndLetsGoOfItsFont)
{
    ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(256, 256, 32, true)));
    RenderManager::setShowFps(true);
    RenderManager::setFpsFont(TextManager::getFont("cambria_16", 0, 0));
    const auto nothing = [] {};
    // The second picture replaces the first, so the checks see the overlay after one frame has
    // already been drawn.
    QImage frame = drawFrame(nothing, 0.6f);
    frame = drawFrame(nothing, 0.6f);
    // Rows 10 to 28 are the 19 rows of one cambria_16 line.
    const QPair<int, int> ink = litColumns(frame, 10, 29);
    EXPECT_GE(ink.first, 10);
    EXPECT_GT(ink.second, 40);
    EXPECT_LT(ink.second, 100);
    EXPECT_EQ(litColumns(frame, 0, 9).first, -1);

    // The instance's name is the font id followed by the two numbers given to getFont. The overlay
    // is still switched on and was handed this instance, so the next frame must draw nothing
    // instead of using the removed font.
    ASSERT_TRUE(TextManager::removeFontInstance("cambria_16_0_0"));
    frame = drawFrame(nothing, 0.6f);
    EXPECT_EQ(litColumns(frame, 0, 256).first, -1);
}

} // namespace

// The start elements of a pack file, each with its attributes, in the file's order.
static QList<QPair<QString, QXmlStreamAttributes>> startElements(const QString& file)
{
    // The reader also reports its end after an error, so a malformed file gives just the elements
    // before the fault, with no failure raised here.
    QList<QPair<QString, QXmlStreamAttributes>> elements;
    QXmlStreamReader xml(packFile(file));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            elements.append({xml.name().toString(), xml.attributes()});
    return elements;
}

// A door's tool tip shows its string in a label of fixed width over a plate of one line's
// height: every door's string fits on one line of that width, so that none wraps out of its
// plate.
TEST_F(SampleTextTest, EveryDoorsToolTipFitsOnOneLineOfItsLabel)
{
    // Maps a widget's id to the id of its tool tip string. Any widget with such a string is taken
    // in, and a second entry for the same widget replaces the first.
    QHash<QString, QString> tips;
    float width = 0;
    for (const auto& list : startElements("xml/widgets.xml")) {
        // Holds the id of the latest widget element, to which the data elements after it are
        // credited. It starts empty for each file, so nothing carries over from the one before.
        QString widget;
        for (const auto& element : startElements(list.second.value("name").toString())) {
            const QXmlStreamAttributes& attributes = element.second;
            if (element.first == "widget")
                widget = attributes.value("id").toString();
            else if (element.first == "data" && attributes.value("name") == QLatin1String("tool_tip_string_id"))
                tips.insert(widget, attributes.value("value").toString());
            else if (element.first == "data" && widget == "level_door_tool_tip_label"
                     && attributes.value("name") == QLatin1String("width"))
                width = attributes.value("value").toFloat();
        }
    }
    // The width stays 0 when the label is not found or its value is not a number, and measuring
    // would then mean nothing.
    ASSERT_GT(width, 0.0f);
    // Without a least number of tips, the loop below could pass on an empty table.
    EXPECT_GE(tips.size(), 4);
    for (auto tip = tips.cbegin(); tip != tips.cend(); ++tip) {
        // Measuring the string lays it out at the width.
        EXPECT_GT(TextManager::getStringHeight(tip.value(), width), 0.0f);
        const TextLayout* layout = TextManager::getCurrentLanguage()->getLayout(tip.value(), width);
        ASSERT_NE(layout, nullptr) << qPrintable(tip.value());
        // On failure the message names the widget and its string, so the text to shorten can be
        // found.
        EXPECT_EQ(layout->getLineCount(), 1) << qPrintable(tip.key() + ": " + tip.value());
    }
}

