// Font files, the font table and the shared font instances.
#include "TextTestFiles.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/Glyph.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextString.h"

namespace {

using FontTest = TextTest;

// Goes through the instance with both spacings 0, so asking for a font's data also puts the key
// id_0_0 in the instance table when it is not there yet. Tests that compare the key list must
// count it. An id with no font gives null.
FontInfo* font(const QString& id)
{
    FontInstance* instance = TextManager::getFont(id, 0, 0);
    return instance ? instance->getFontInfo() : nullptr;
}

// A plain TEST without the text fixture, so no text manager stands behind the static calls.
TEST(TextManagerAbsentTest, EveryCallIsADefault)
{
    // The two loads that report a result answer true here, while lookups and removals answer null
    // or false. A true from them is therefore no proof that a font or language was read.
    EXPECT_TRUE(TextManager::loadFontFile("fonts/none.xml", true));
    EXPECT_TRUE(TextManager::loadLanguageList("xml/none.xml", true));
    TextManager::loadFontList("xml/none.xml", true);
    EXPECT_EQ(TextManager::getFont("body", 0, 0), nullptr);
    EXPECT_FALSE(TextManager::removeFont("body"));
    EXPECT_FALSE(TextManager::removeFontInstance("body_0_0"));
    EXPECT_TRUE(TextManager::getFontNames().isEmpty());
    EXPECT_TRUE(TextManager::getFontInstanceKeys().isEmpty());
    TextManager::addLanguage(new Language("english"));
    EXPECT_EQ(TextManager::getLanguage("english"), nullptr);
    EXPECT_FALSE(TextManager::setLanguage("english"));
    EXPECT_FALSE(TextManager::removeLanguage("english"));
    EXPECT_EQ(TextManager::getString("a"), nullptr);
    EXPECT_EQ(TextManager::getStringHeight("a", 100), 0.0f);
    TextManager::drawString(Float2{0, 0}, "a", false, 1, 100);
    EXPECT_EQ(TextManager::drawText(Float2{0, 0}, "a", nullptr, Float4{1, 1, 1, 1}, 10, 0), 0.0f);
}

TEST_F(FontTest, MissingAndMalformedAttributesTakeTheDefaults)
{
    // The three files cover attributes left out, attributes present but unusable (not a number,
    // negative, empty), and valid values that must win over the defaults.
    mount({{"plain.xml", fontFile("id=\"plain\"", charElement('a', 5))},
           {"odd.xml", fontFile("id=\"odd\" line_spacing=\"x\" bounding_size=\"-4\" "
                                "tex_size=\"big\" leading_char_space=\"\" baseline_offset=\"-2\"",
                                "<char id=\"b\"/>")},
           {"set.xml", fontFile("id=\"set\" line_spacing=\"19\" bounding_size=\"24\" "
                                "tex_size=\"0.09375\" leading_char_space=\"2\" baseline_offset=\"3\"",
                                "<char id=\"c\" width=\"7\" tex_id=\"1\" s=\"0.5\" t=\"0.25\"/>")}});
    for (const char* file : {"plain.xml", "odd.xml", "set.xml"})
        ASSERT_TRUE(TextManager::loadFontFile(file, true)) << file;

    struct Case
    {
        const char* id;
        uint lineSpacing, boundingSize, leading, baseline;
        float texSize;
    };
    // plain and odd expect the same row: an unusable value counts as a missing one. A
    // bounding_size of -4 has to give 32, not the huge number it would wrap to as a uint. The
    // texture sizes 0.125 and 0.09375 (3/32) are exact in binary, so comparing floats with
    // EXPECT_EQ holds.
    const Case cases[] = {{"plain", 10, 32, 0, 0, 0.125f}, {"odd", 10, 32, 0, 0, 0.125f},
                          {"set", 19, 24, 2, 3, 0.09375f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const FontInfo* info = font(c.id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getLineSpacing(), c.lineSpacing);
        EXPECT_EQ(info->getBoundingSize(), c.boundingSize);
        EXPECT_EQ(info->getLeadingCharSpace(), c.leading);
        EXPECT_EQ(info->getBaselineOffset(), c.baseline);
        EXPECT_EQ(info->getTexSize(), c.texSize);
    }
    // This char has nothing but an id, so its width, page and texture position are all defaults.
    const Glyph* b = font("odd")->getGlyph('b');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getWidth(), 8u);
    EXPECT_EQ(b->getTexId(), 0u);
    EXPECT_EQ(b->getS(), 0.0f);
    EXPECT_EQ(b->getT(), 0.0f);
    const Glyph* c = font("set")->getGlyph('c');
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getWidth(), 7u);
    EXPECT_EQ(c->getTexId(), 1u);
    EXPECT_EQ(c->getS(), 0.5f);
    EXPECT_EQ(c->getT(), 0.25f);
}

TEST_F(FontTest, GlyphsKeepTheirFirstDefinitionAndFileOrder)
{
    // Of the nine elements four become glyphs: the newline, the first x, y and é. An empty or
    // absent id is skipped, the second x (width 11) loses to the first, and an id of several
    // letters counts by its first, so "yes" defines y.
    const QString body = charElement('\n', 0) + charElement('x', 4) + "<char id=\"\" width=\"9\"/>"
                         + "<char width=\"9\"/>" + charElement('x', 11) + "<texture file=\"\"/>"
                         + "<texture file=\"page.png\"><char id=\"q\"/></texture>"
                         + "<char id=\"yes\" width=\"6\"/>" + charElement(QChar(0xE9), 3);
    // In g.xml the chars outside the font element are ignored, and so is the second font: "late"
    // never reaches the name list.
    mount({{"f.xml", fontFile("id=\"f\"", body)},
           {"g.xml", "<doc><char id=\"a\"/><font id=\"g\"><char id=\"b\"/></font>"
                     "<font id=\"late\"/><char id=\"c\"/></doc>"}});
    ASSERT_TRUE(TextManager::loadFontFile("f.xml", true));
    ASSERT_TRUE(TextManager::loadFontFile("g.xml", true));

    const FontInfo* f = font("f");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->getGlyphCount(), 4);
    const QString order = QString("\nxy") + QChar(0xE9);
    for (int i = 0; i < order.size(); ++i) {
        ASSERT_NE(f->getGlyphAt(i), nullptr);
        EXPECT_EQ(f->getGlyphAt(i)->getChar(), order.at(i));
        // Skipped elements leave no gaps in the numbering: y is the eighth element of the body but
        // has index 2.
        EXPECT_EQ(f->getGlyphAt(i)->getIndex(), i);
        EXPECT_EQ(f->getGlyph(order.at(i)), f->getGlyphAt(i));
    }
    EXPECT_EQ(f->getGlyph('x')->getWidth(), 4u);
    // One past the last index gives null.
    EXPECT_EQ(f->getGlyphAt(4), nullptr);
    // A char nested in a texture element is not a glyph of the font.
    EXPECT_EQ(f->getGlyph('q'), nullptr);
    // Without a texture manager the page cannot load: it keeps its number but has no texture.
    EXPECT_EQ(f->getPageCount(), 1);
    // The texture with an empty file name takes no page number, so page.png is page 0.
    EXPECT_TRUE(f->getTextureName(0).isNull());

    const FontInfo* g = font("g");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getGlyphCount(), 1);
    EXPECT_NE(g->getGlyph('b'), nullptr);
    EXPECT_EQ(TextManager::getFontNames(), QStringList({"f", "g"}));
}

TEST_F(FontTest, LoadingReportsFilesWithoutAFontAndKeepsTheFirstOfAnId)
{
    mount({{"first.xml", fontFile("id=\"dup\" line_spacing=\"11\"", "")},
           {"second.xml", fontFile("id=\"dup\" line_spacing=\"22\"", "")},
           {"noid.xml", fontFile("line_spacing=\"5\"", charElement('a', 1))},
           {"broken.xml", "<doc><font id=\"broken\"><char id=\"a\"/><oops></doc>"},
           {"xml/fonts.xml", "<list><file name=\"second.xml\"/><file name=\"missing.xml\"/>"
                             "<file name=\"other.xml\"/></list>"},
           {"other.xml", fontFile("id=\"other\"", "")}});
    EXPECT_TRUE(TextManager::loadFontFile("first.xml", true));
    // The result tells whether the file held a font with an id, not whether it was added: the
    // second "dup" is dropped, yet the load succeeds and the spacing stays 11.
    EXPECT_TRUE(TextManager::loadFontFile("second.xml", true));
    EXPECT_EQ(font("dup")->getLineSpacing(), 11u);
    EXPECT_FALSE(TextManager::loadFontFile("noid.xml", true));
    EXPECT_FALSE(TextManager::loadFontFile("missing.xml", true));
    // A font read before the document broke stays.
    EXPECT_TRUE(TextManager::loadFontFile("broken.xml", true));
    EXPECT_EQ(font("broken")->getGlyphCount(), 1);

    // Neither the duplicate nor the missing file ends the list early, since other.xml comes after
    // both.
    TextManager::loadFontList("xml/fonts.xml", true);
    EXPECT_EQ(TextManager::getFontNames(), QStringList({"dup", "broken", "other"}));
    EXPECT_EQ(font("dup")->getLineSpacing(), 11u);
}

TEST_F(FontTest, InstancesAreSharedByFontAndSpacings)
{
    mount({{"body.xml", fontFile("id=\"body\"", "")}, {"x5.xml", fontFile("id=\"x5\"", "")},
           {"pct.xml", fontFile("id=\"x%1\"", "")}});
    for (const char* file : {"body.xml", "x5.xml", "pct.xml"})
        ASSERT_TRUE(TextManager::loadFontFile(file, true));

    FontInstance* a = TextManager::getFont("body", 2, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TextManager::getFont("body", 2, 0), a);
    EXPECT_EQ(a->getKey(), "body_2_0");
    EXPECT_EQ(a->getCharSpacing(), 2);
    EXPECT_EQ(a->getLineSpacing(), 0);
    // This call to font() makes body_0_0, the second key in the list checked at the end.
    EXPECT_EQ(a->getFontInfo(), font("body"));
    // The same two numbers swapped must give another instance: character spacing comes first, line
    // spacing second.
    FontInstance* b = TextManager::getFont("body", 0, 2);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->getKey(), "body_0_2");
    EXPECT_EQ(TextManager::getFont("body", -1, 0)->getKey(), "body_-1_0");
    EXPECT_EQ(TextManager::getFont("nobody", 0, 0), nullptr);

    // A font id holding a place marker makes a key of its own.
    FontInstance* marked = TextManager::getFont("x%1", 5, 0);
    FontInstance* plain = TextManager::getFont("x5", 5, 0);
    ASSERT_NE(marked, nullptr);
    EXPECT_NE(marked, plain);
    // Filling "%1_%2_%3" with one QString::arg call after another would put the 5 into the id's
    // own %1 and end as x5_0_%3.
    EXPECT_EQ(marked->getKey(), "x%1_5_0");
    EXPECT_EQ(marked->getFontInfo()->getId(), "x%1");
    EXPECT_EQ(plain->getKey(), "x5_5_0");

    // Keys stand in the order of first request. The repeated body_2_0 and the unknown "nobody" add
    // none.
    EXPECT_EQ(TextManager::getFontInstanceKeys(),
              QStringList({"body_2_0", "body_0_0", "body_0_2", "body_-1_0", "x%1_5_0", "x5_5_0"}));
}

TEST_F(FontTest, RemovingAFontOrAnInstanceLeavesNoHolderWithAFreedOne)
{
    loadStrings("<string id=\"s\"><block font=\"body\">ab cd</block>"
                "<block font=\"big\">ef</block></string>");
    ASSERT_EQ(TextManager::getStringHeight("s", 1000), 20.0f);
    // A second instance of body that no block of the string uses, so removing the font has to find
    // more than the one in the string.
    FontInstance* keep = TextManager::getFont("body", 3, 0);

    EXPECT_FALSE(TextManager::removeFont("nothing"));
    EXPECT_FALSE(TextManager::removeFontInstance("nothing"));
    EXPECT_TRUE(TextManager::removeFontInstance("big_0_0"));
    EXPECT_FALSE(TextManager::removeFontInstance("big_0_0"));
    // The string outlives its fonts: this pointer is used again after both removals.
    const TextString* s = TextManager::getString("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getBlocks().at(1)->getFont(), nullptr);
    // Each block accounts for 10 of the first 20, and a block without a font adds nothing: 20,
    // then 10, then 0.
    EXPECT_EQ(TextManager::getStringHeight("s", 1000), 10.0f);

    EXPECT_TRUE(TextManager::removeFont("body"));
    // big is still listed although its only instance was removed above: removing an instance
    // leaves the font, while removing a font takes its instances of every spacing along.
    EXPECT_EQ(TextManager::getFontNames(), QStringList({"big"}));
    EXPECT_TRUE(TextManager::getFontInstanceKeys().isEmpty());
    EXPECT_EQ(s->getBlocks().at(0)->getFont(), nullptr);
    EXPECT_EQ(TextManager::getStringHeight("s", 1000), 0.0f);
    // Asking again does not bring body_3_0 back once its font is gone, and keep must not be
    // followed from here on.
    EXPECT_EQ(TextManager::getFont("body", 3, 0), nullptr);
    (void)keep;
    // Drawing the string with both instances gone touches neither.
    TextManager::drawString(Float2{0, 0}, "s", false, 1.0f, 100.0f);
}

} // namespace
