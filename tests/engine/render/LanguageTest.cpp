// Language lists, string files, the string table and the split of block text into words.
#include "TextTestFiles.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/Glyph.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextString.h"
#include "engine/render/TextWord.h"

namespace {

using LanguageTest = TextTest;

// The words of a block as text: each glyph's character, words joined by "|", a white-space
// word marked with a leading "~".
QString wordsText(const TextBlock* block)
{
    // Glyph indices mean something only within the block's own font, so a block passed here must
    // have one.
    const FontInfo* info = block->getFont()->getFontInfo();
    QStringList words;
    for (const TextWord* word : block->getWords()) {
        QString text = word->isSpace() ? "~" : "";
        // A character the font lacks shows up as the glyph that took its place, so the expected
        // texts below name glyphs, not the characters that were set.
        for (int index : word->getGlyphIndices())
            text += info->getGlyphAt(uint(index))->getChar();
        words << text;
    }
    return words.join('|');
}

// Ten good entries are mixed with five that must be dropped: a repeated id, an empty id, an empty
// path, a file that is not there and one that is cut off. What is left must be the ten ids in file
// order.
TEST_F(LanguageTest, LanguagesLoadInFileOrderAndTheFirstOfAnIdStays)
{
    // Enough languages that a hash table's order would differ from the file's.
    QVector<QPair<QString, QString>> list;
    QMap<QString, QByteArray> files;
    const QStringList ids = {"zulu", "english", "deutsch", "francais", "italiano", "dansk",
                             "suomi", "norsk", "polski", "cesky"};
    for (const QString& id : ids) {
        list.append({id, "xml/" + id + ".xml"});
        files.insert("xml/" + id + ".xml", stringFile(QString("<string id=\"name\">"
                                                              "<block font=\"body\">%1</block>"
                                                              "</string>").arg(id)));
    }
    // Each string file holds its own id as text. This second entry for english points at the file
    // that says zulu, so reading "english" back further down proves that the first entry was kept.
    list.insert(2, {"english", "xml/zulu.xml"});
    list.insert(3, {"", "xml/zulu.xml"});
    list.insert(4, {"nofile", ""});
    list.insert(5, {"missing", "xml/missing.xml"});
    list.insert(6, {"broken", "xml/broken.xml"});
    files.insert("xml/broken.xml", "<strings><string id=\"a\"><block font=\"body\">x</block>");
    files.insert("xml/languages.xml", languageList(list));
    files.insert("fonts/body.xml", fontFile("id=\"body\"", standardGlyphs(10, 5)));
    mount(files);
    ASSERT_TRUE(TextManager::loadFontFile("fonts/body.xml", true));
    EXPECT_EQ(TextManager::getCurrentLanguage(), nullptr);
    EXPECT_EQ(TextManager::getString("name"), nullptr);

    ASSERT_TRUE(TextManager::loadLanguageList("xml/languages.xml", true));
    EXPECT_EQ(TextManager::getLanguageIds(), ids);
    // The first language in the file is the one the engine selects after loading.
    ASSERT_TRUE(TextManager::setLanguage(TextManager::getLanguageIds().first()));
    EXPECT_EQ(TextManager::getCurrentLanguage()->getId(), "zulu");
    ASSERT_TRUE(TextManager::setLanguage("english"));
    EXPECT_EQ(TextManager::getLanguage("english")->getString("name")->getBlocks().size(), 1);
    EXPECT_EQ(wordsText(TextManager::getString("name")->getBlocks().first()), "english");
    // A failed selection keeps the language that was selected before.
    EXPECT_FALSE(TextManager::setLanguage("klingon"));
    EXPECT_EQ(TextManager::getCurrentLanguage()->getId(), "english");
    EXPECT_FALSE(TextManager::loadLanguageList("xml/nolist.xml", true));
}

// A language added under an id already in use takes the place of the old object. When the old one
// was current, the current language must move to the new object with it.
TEST_F(LanguageTest, RemovingOrReplacingTheCurrentLanguageLeavesNoDanglingOne)
{
    // Null adds nothing: the id list below holds just the two real languages.
    TextManager::addLanguage(nullptr);
    TextManager::addLanguage(new Language("english"));
    TextManager::addLanguage(new Language("deutsch"));
    ASSERT_TRUE(TextManager::setLanguage("english"));

    Language* replacement = new Language("english");
    replacement->addString(new TextString("only_here"));
    TextManager::addLanguage(replacement);
    EXPECT_EQ(TextManager::getCurrentLanguage(), replacement);
    EXPECT_EQ(TextManager::getLanguage("english"), replacement);
    EXPECT_NE(TextManager::getString("only_here"), nullptr);
    // The replacement takes over the position too, so english stays ahead of deutsch.
    EXPECT_EQ(TextManager::getLanguageIds(), QStringList({"english", "deutsch"}));

    // Removing another language leaves the current one selected; removing the current one selects
    // none, and string lookups then find nothing.
    EXPECT_TRUE(TextManager::removeLanguage("deutsch"));
    EXPECT_EQ(TextManager::getCurrentLanguage(), replacement);
    EXPECT_TRUE(TextManager::removeLanguage("english"));
    EXPECT_FALSE(TextManager::removeLanguage("english"));
    EXPECT_EQ(TextManager::getCurrentLanguage(), nullptr);
    EXPECT_EQ(TextManager::getString("only_here"), nullptr);
    EXPECT_EQ(TextManager::getStringHeight("only_here", 100), 0.0f);
}

TEST_F(LanguageTest, BlocksTakeTheirAttributesAndDropWhatCannotBeShown)
{
    // Of the six blocks in the first "colours" string three are dropped: one names an unknown
    // font, one names no font and one has no text.
    loadStrings(
        "<string id=\"colours\">"
        "<block font=\"body\" red=\"300\" green=\"128\" blue=\"-5\" align=\"center\">a</block>"
        "<block font=\"body\" align=\"Center\" alpha=\"0\" char_spacing=\"-1\" line_spacing=\"3\">b</block>"
        "<block font=\"body\" align=\"right\">c<i>d</i>e</block>"
        "<block font=\"nofont\">lost</block><block>lost</block><block font=\"body\"></block>"
        "</string>"
        "<string id=\"colours\"><block font=\"body\">second</block></string>"
        "<string id=\"empty\"><block font=\"body\"></block><block font=\"gone\">x</block></string>"
        "<string><block font=\"body\">no id</block></string>"
        "<string id=\"blank\"><block font=\"body\"> </block></string>");

    const TextString* s = TextManager::getString("colours");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getBlocks().size(), 3);
    const TextBlock* a = s->getBlocks().at(0);
    // A component out of range becomes full rather than the nearest limit: 300 and -5 both give
    // 1.0, while 128 gives 128/255. The missing alpha is 1.0 as well.
    EXPECT_EQ(a->getColor(), (Float4{1.0f, 128.0f / 255.0f, 1.0f, 1.0f}));
    EXPECT_EQ(a->getAlign(), 2);
    EXPECT_EQ(a->getFont(), TextManager::getFont("body", 0, 0));
    const TextBlock* b = s->getBlocks().at(1);
    // Alignment names are matched with their case: "center" gives 2, but "Center" falls back to 0.
    EXPECT_EQ(b->getAlign(), 0);
    EXPECT_EQ(b->getColor().w, 0.0f);
    // The spacings are part of what selects a font instance; asking again with the same -1 and 3
    // must give the same pointer.
    EXPECT_EQ(b->getFont(), TextManager::getFont("body", -1, 3));
    EXPECT_EQ(s->getBlocks().at(2)->getAlign(), 1);
    // Text inside a nested element joins the text around it without a break, so this is one word.
    EXPECT_EQ(wordsText(s->getBlocks().at(2)), "cde");

    // A string that loses all its blocks is not added.
    EXPECT_EQ(TextManager::getString("empty"), nullptr);
    // A block of white space alone still makes a string, of no words.
    ASSERT_NE(TextManager::getString("blank"), nullptr);
    EXPECT_TRUE(TextManager::getString("blank")->getBlocks().first()->getWords().isEmpty());
    // The later "colours" did not replace the first, which still has its three blocks, and the
    // string without an id is gone.
    EXPECT_EQ(TextManager::getCurrentLanguage()->getStringIds(), QStringList({"colours", "blank"}));
}

// An input text and its words in the notation of wordsText(), both in UTF-8.
struct SplitCase
{
    const char* text;
    const char* words;
};

// A run of white space becomes one word of its own, also at either end of the text. "\r\n" and a
// lone "\r" each become one "\n", so "\r\r\n" gives two. Text of white space alone gives no words.
TEST_F(LanguageTest, BlockTextSplitsIntoWordsAndWhiteSpace)
{
    loadStrings("");
    FontInstance* body = TextManager::getFont("body", 0, 0);
    const SplitCase cases[] = {
        {"  Hello  world ", "~  |Hello|~  |world|~ "},
        {"A\r\nB", "A|~\n|B"},
        {"A\rB\r\r\nC", "A|~\n|B|~\n\n|C"},
        {"\tA", "~e|A"}, // the tab takes the glyph at position 32, e
        {"   ", ""},
        {"one", "one"},
        // Unicode separators are white space; U+180E too, though it is no space character.
        {"A\u3000B\u00a0\u2028C", "A|~e|B|~ee|C"},
        {"A\u180eB", "A|e|B"},
    };
    for (const SplitCase& c : cases) {
        TextBlock block(body, Float4{1, 1, 1, 1}, 0);
        block.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(wordsText(&block), QString::fromUtf8(c.words)) << c.text;
    }
    TextBlock block(body, Float4{1, 1, 1, 1}, 0);
    block.setText("ab  c");
    ASSERT_EQ(block.getWords().size(), 3);
    // A word is as wide as its glyphs together: "ab" is 2 x 10 and the two spaces are 2 x 5.
    EXPECT_EQ(block.getWords().at(0)->getWidth(), 20u);
    EXPECT_EQ(block.getWords().at(1)->getWidth(), 10u);
    EXPECT_TRUE(block.getWords().at(1)->isSpace());
    TextBlock lone(body, Float4{1, 1, 1, 1}, 0);
    // The bad character costs the whole text, even the "A" before it.
    lone.setText(QString("A ") + QChar(0xD800) + "B"); // a surrogate without its pair
    EXPECT_TRUE(lone.getWords().isEmpty());
    TextBlock noFont(nullptr, Float4{1, 1, 1, 1}, 0);
    noFont.setText("ab");
    EXPECT_TRUE(noFont.getWords().isEmpty());
}

TEST_F(LanguageTest, MissingCharactersTakeTheGlyphAtPosition32WhenThereIsOne)
{
    // 40 glyphs: the space, A to Z, a to m; position 32 holds f. 20 glyphs: the space, A to S.
    QString forty = charElement(' ', 3);
    for (char c = 'A'; c <= 'Z'; ++c)
        forty += charElement(QChar(c), 7);
    // The glyph f is 4 wide and the others 7, so a width tells whether it was the replacement.
    for (char c = 'a'; c <= 'm'; ++c)
        forty += charElement(QChar(c), c == 'f' ? 4 : 7);
    QString twenty = charElement(' ', 3);
    for (char c = 'A'; c <= 'S'; ++c)
        twenty += charElement(QChar(c), 7);
    mount({{"forty.xml", fontFile("id=\"forty\"", forty)},
           {"twenty.xml", fontFile("id=\"twenty\"", twenty)}});
    ASSERT_TRUE(TextManager::loadFontFile("forty.xml", true));
    ASSERT_TRUE(TextManager::loadFontFile("twenty.xml", true));

    TextBlock many(TextManager::getFont("forty", 0, 0), Float4{1, 1, 1, 1}, 0);
    many.setText(QString("A#B \n") + QChar(0xE9));
    EXPECT_EQ(wordsText(&many), "AfB|~ f|f");
    // "A#B" became A, f, B: 7 + 4 + 7 = 18.
    EXPECT_EQ(many.getWords().at(0)->getWidth(), 18u);
    TextBlock few(TextManager::getFont("twenty", 0, 0), Float4{1, 1, 1, 1}, 0);
    few.setText("A#B \n## C");
    // With no glyph at position 32, missing characters are left out. "##" leaves no glyphs and so
    // no word, but the white space on its two sides stays two words.
    EXPECT_EQ(wordsText(&few), "AB|~ |~ |C");
    TextBlock lineEnd(TextManager::getFont("twenty", 0, 0), Float4{1, 1, 1, 1}, 0);
    lineEnd.setText("A\r\nB");
    // The line end has no glyph and leaves no word, yet it still parts A from B.
    EXPECT_EQ(wordsText(&lineEnd), "A|B");
}

} // namespace
