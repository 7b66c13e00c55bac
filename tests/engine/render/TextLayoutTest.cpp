// Measuring plain text, and word-wrapping strings into cached layouts.
#include "TextTestFiles.h"

#include "engine/render/FontInstance.h"
#include "engine/render/TextAlign.h"

namespace {

// The alignments keep the numbers of the string files' align attribute.
static_assert(AlignLeft == 0 && AlignRight == 1 && AlignCenter == 2);

using TextLayoutTest = TextTest;

// Glyphs are 5, 6 and 5 wide, and the second argument of getFont is the gap put between
// characters.
TEST_F(TextLayoutTest, PlainTextWidthCountsGlyphsAndEveryGap)
{
    mount({{"mixed.xml", fontFile("id=\"mixed\"", charElement('a', 5) + charElement('b', 6)
                                                       + charElement('c', 5))}});
    ASSERT_TRUE(TextManager::loadFontFile("mixed.xml", true));
    const FontInstance* spaced = TextManager::getFont("mixed", 1, 0);
    const FontInstance* tight = TextManager::getFont("mixed", 0, 0);
    // 5 + 1 + 6 = 12: the gap stands between the glyphs and not after the last one, which is why
    // "a" alone measures 5.
    EXPECT_EQ(TextManager::getTextWidth("ab", spaced), 12.0f);
    // x has no glyph and adds no width, but the gaps on both its sides still count: 5 + 1 + 0 + 1
    // + 5 = 12.
    EXPECT_EQ(TextManager::getTextWidth("axc", spaced), 12.0f);
    EXPECT_EQ(TextManager::getTextWidth("abc", tight), 16.0f);
    EXPECT_EQ(TextManager::getTextWidth("a", spaced), 5.0f);
    EXPECT_EQ(TextManager::getTextWidth("", spaced), 0.0f);
    // Without a font the width is 0 whatever the text.
    EXPECT_EQ(TextManager::getTextWidth("ab", nullptr), 0.0f);
}

// One string, the width it is wrapped at and the lines expected from it.
struct WrapCase
{
    const char* name;
    // The block elements only; the test wraps them in a string element with an id of its own.
    const char* strings;
    float width;
    // x is the line's width without trailing white space. y is the sum of the line heights above
    // it, except on the last line, where it is the height of the whole string. Three lines of
    // height 10 thus have y 0, 10 and 30, and a single line has y 10.
    QVector<Float2> lines;
};

// Fonts of loadStrings: body letters 10, space 5, lines 10; big letters 20, space 10, lines 20.
const WrapCase WrapCases[] = {
    {"one line with extra line spacing",
     "<block font=\"body\" line_spacing=\"2\">ab</block>", 100, {{20, 12}}},
    {"two lines with extra line spacing",
     "<block font=\"body\" line_spacing=\"2\">aaa bbb</block>", 50, {{30, 0}, {30, 24}}},
    {"a word fits exactly", "<block font=\"body\">aaaaa bbbbb</block>", 50, {{50, 0}, {50, 20}}},
    {"char spacing widens every glyph",
     "<block font=\"body\" char_spacing=\"2\">aa aa</block>", 50, {{24, 0}, {24, 20}}},
    {"a long word stands alone and unsplit", "<block font=\"body\">a bbbbbbbb c</block>", 50,
     {{10, 0}, {80, 10}, {10, 30}}},
    {"a long first word", "<block font=\"body\">bbbbbbbb c</block>", 50, {{80, 0}, {10, 20}}},
    {"two line feeds give an empty line", "<block font=\"body\">ab\n\ncd</block>", 1000,
     {{20, 0}, {0, 10}, {20, 30}}},
    {"line feeds opening the text are dropped", "<block font=\"body\">\n\nab</block>", 1000,
     {{20, 10}}},
    {"line feeds of an overflowing white space are dropped",
     "<block font=\"body\">aaaa \n\nbb</block>", 40, {{40, 0}, {20, 20}}},
    {"the white space after a line feed moves the next word",
     "<block font=\"body\">aa\n   bb</block>", 1000, {{20, 0}, {35, 20}}},
    {"trailing white space has no width", "<block font=\"body\">ab   </block>", 1000, {{20, 10}}},
    {"width 0 does not wrap", "<block font=\"body\">aaaa bbbb cccc dddd</block>", 0,
     {{175, 10}}},
    {"the block holding the overflowing word gives the line height",
     "<block font=\"body\">aaa </block><block font=\"big\">bbb</block>", 50, {{30, 0}, {60, 40}}},
    {"each line ends with the height of the block that ends it",
     "<block font=\"body\">aaa bbbbb </block><block font=\"big\">cc</block>", 50,
     {{30, 0}, {50, 10}, {40, 40}}},
    {"a block of white space alone", "<block font=\"body\"> </block>", 100, {{0, 10}}},
};

TEST_F(TextLayoutTest, GreedyWrappingLaysOutLinesAndHeights)
{
    QString strings;
    for (int i = 0; i < int(std::size(WrapCases)); ++i)
        strings += QString("<string id=\"s%1\">%2</string>").arg(i).arg(WrapCases[i].strings);
    // All the cases are loaded at once, each under its index as the id, because the layouts are
    // kept per string.
    loadStrings(strings);
    for (int i = 0; i < int(std::size(WrapCases)); ++i) {
        const WrapCase& c = WrapCases[i];
        SCOPED_TRACE(c.name);
        const QString id = QString("s%1").arg(i);
        EXPECT_EQ(layoutLines(id, c.width), c.lines);
        // Width 0 still gives a layout of one unwrapped line, but the height is reported as 0. For
        // other widths it is the last line's y, so every case needs at least one line.
        const float height = c.width > 0 ? c.lines.last().y : 0.0f;
        EXPECT_EQ(TextManager::getStringHeight(id, c.width), height);
    }
}

TEST_F(TextLayoutTest, LayoutsAreCachedPerLanguageStringAndWidth)
{
    // The text is 30 + 5 + 30 = 65 wide: two lines at width 50, one at width 100.
    loadStrings("<string id=\"s\"><block font=\"body\">aaa bbb</block></string>");
    Language* english = TextManager::getCurrentLanguage();
    // Loading a string lays nothing out; the first measurement at a width does.
    EXPECT_EQ(english->getLayout("s", 50), nullptr);
    EXPECT_EQ(TextManager::getStringHeight("s", 50), 20.0f);
    const TextLayout* first = english->getLayout("s", 50);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextManager::getStringHeight("s", 50), 20.0f);
    // The same pointer shows that the second measurement used the stored layout instead of
    // building another.
    EXPECT_EQ(english->getLayout("s", 50), first);
    EXPECT_EQ(TextManager::getStringHeight("s", 100), 10.0f);
    EXPECT_NE(english->getLayout("s", 100), nullptr);
    // A layout for another width is stored beside the first and does not replace it.
    EXPECT_EQ(english->getLayout("s", 50), first);
    // The width has to match: half a pixel more is a different key, even though the lines would
    // break the same way.
    EXPECT_EQ(english->getLayout("s", 50.5f), nullptr);
    EXPECT_EQ(TextManager::getStringHeight("s", 0), 0.0f);
    EXPECT_EQ(TextManager::getStringHeight("s", -5), 0.0f);
    EXPECT_EQ(TextManager::getStringHeight("nothing", 50), 0.0f);
    // An id without a string leaves no entry in the cache, not even an empty layout.
    TextManager::layoutString("nothing", 50);
    EXPECT_EQ(english->getLayout("nothing", 50), nullptr);

    // Another language has its own strings and its own cache.
    mount({{"xml/deutsch.xml",
            stringFile("<string id=\"s\"><block font=\"big\">aaa bbb ccc</block></string>"
                       "<string id=\"nur\"><block font=\"big\">a</block></string>")},
           {"xml/more.xml", languageList({{"deutsch", "xml/deutsch.xml"}})}});
    ASSERT_TRUE(TextManager::loadLanguageList("xml/more.xml", true));
    // Loading a list does not switch languages, so a string that only the new one has still
    // measures 0.
    EXPECT_EQ(TextManager::getStringHeight("nur", 50), 0.0f);
    ASSERT_TRUE(TextManager::setLanguage("deutsch"));
    // In the big font each word is 60 wide, more than the width of 50, so each stands on its own
    // line: 3 * 20 = 60. The English layout of the same id and width is not used.
    EXPECT_EQ(TextManager::getStringHeight("s", 50), 60.0f);
    EXPECT_EQ(TextManager::getStringHeight("nur", 50), 20.0f);
    EXPECT_EQ(TextManager::getCurrentLanguage()->getLayout("s", 50)->getLineCount(), 3);
    ASSERT_TRUE(TextManager::setLanguage("english"));
    // The English layouts survive the switch away and back, so the pointer taken at the start is
    // still the one stored.
    EXPECT_EQ(english->getLayout("s", 50), first);
    EXPECT_EQ(TextManager::getStringHeight("s", 50), 20.0f);
}

} // namespace
