// The real program "ostrel" on packs that a game maker got wrong: the sample game's pack with one
// mistake each. The game runs without a log, yet each mistake is said once on standard error,
// naming the file and the id; where the title menu cannot be made, the program says why and ends
// with -1 (exit status 255) instead of showing a black window.
#include "ProgramRunTest.h"

#include <QRegularExpression>

namespace {

using Entries = PackEntries;

// A file of 65 MiB of spaces, one MiB past the size limit of a pack file.
void makeOversized(Entries* entries, const QString& name)
{
    (*entries)[name] = ZipWriter::repeated(name, QByteArray(1 << 20, ' '), 65);
}

const int gibibyteInMebibytes = 1024;

// A file that inflates to 3 GiB of zeros from about 3 MB.
ZipWriter::Entry zipBomb(const QString& name)
{
    return ZipWriter::repeated(name, QByteArray(1 << 20, '\0'), 3 * gibibyteInMebibytes);
}

const char* const menuScreens = "xml/widgets/menu_screens.xml";
const char* const titleScript = "scripts/title_menu.js";

enum Outcome
{
    Runs,
    EndsWithMinusOne
};

struct Case
{
    const char* name;
    std::function<void(Entries*)> mistake;
    // What standard error says of the mistake, as a pattern; none for the sample as it is.
    QStringList said;
    Outcome outcome;
};

// A failure names the case, not its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

const QString cannotStart = QRegularExpression::escape(
    "ostrel: the game cannot start: no widget file of the pack defines its title menu "
    "\"title_menu\"");

QString literal(const QString& text)
{
    return QRegularExpression::escape(text);
}

const Case cases[] = {
    {"TheSampleAsItIs", [](Entries*) {}, {}, Runs},
    {"AMisspeltElement",
     [](Entries* e) {
         replaceText(e, menuScreens, "<widget id=\"title_shine\"", "<widgt id=\"title_shine\"");
         replaceText(e, menuScreens, "<data name=\"swallow_events\" value=\"false\" />\n  </widget>",
                     "<data name=\"swallow_events\" value=\"false\" />\n  </widgt>");
     },
     {"^ostrel: " + literal("xml/widgets/menu_screens.xml:31: unknown element <widgt "
                            "id=\"title_shine\">; it is passed over") + "$"},
     Runs},
    {"AMisspeltWidgetType",
     [](Entries* e) {
         replaceText(e, menuScreens, "\"title_shine\" type=\"ColorPanel\"",
                     "\"title_shine\" type=\"ColourPanel\"");
     },
     {"^ostrel: " + literal("xml/widgets/menu_screens.xml: widget \"title_shine\" has the "
                            "unknown type \"ColourPanel\"; it is made as a plain Widget") + "$"},
     Runs},
    {"AMisspeltDataName",
     [](Entries* e) {
         replaceText(e, menuScreens, "<data name=\"string\" value=\"title_name\" />",
                     "<data name=\"strng\" value=\"title_name\" />");
     },
     {"^ostrel: " + literal("xml/widgets/menu_screens.xml: widget \"title_name\" has the "
                            "unknown data name \"strng\"; it is passed over") + "$"},
     Runs},
    {"AMissingImage",
     [](Entries* e) {
         replaceText(e, "xml/sprites/menu.xml", "title_background.png", "title_bakground.png");
     },
     {"^ostrel: " + literal("xml/sprites/menu.xml:4: sprite \"title_background\": the image "
                            "\"sprites/backgrounds/title_bakground.png\" does not exist; the "
                            "frame is left out") + "$"},
     Runs},
    {"AMisspeltSpriteIdInACache",
     [](Entries* e) {
         replaceText(e, "xml/sprites/menu_caches.xml", "<sprite id=\"title_background\"",
                     "<sprite id=\"title_backgrund\"");
     },
     {"^ostrel: " + literal("xml/sprites/menu_caches.xml:6: sprite cache \"menu\": no sprite "
                            "\"title_backgrund\" in its files (xml/sprites/menu.xml, "
                            "xml/sprites/effects.xml); it is left out") + "$"},
     Runs},
    {"ALevelListNamingAFileThatIsNotThere",
     [](Entries* e) {
         replaceText(e, "xml/levels.xml", "<file name=\"xml/levels/world_12.xml\" />",
                     "<file name=\"xml/levels/world_12.xml\" />\n"
                     "  <file name=\"xml/levels/world_3.xml\" />");
     },
     {"^ostrel: " + literal("xml/levels.xml:6: the file \"xml/levels/world_3.xml\" is not in the "
                            "pack; it is passed over") + "$"},
     Runs},
    {"AMisspeltRequirementType",
     [](Entries* e) {
         replaceText(e, "xml/script_infos.xml", "type=\"take_use_item\"", "type=\"take_useitem\"");
     },
     {"^ostrel: " + literal("xml/script_infos.xml: story script \"level_1_1_hammer_taken\": "
                            "unknown requirement type \"take_useitem\"; it always holds") + "$"},
     Runs},
    // A terminal obeys escape sequences: this one would retitle it and clear it, and the line
    // feed would start a line of its own that looks like another of the program's.
    {"AScriptErrorOfControlCharacters",
     [](Entries* e) {
         replaceText(e, titleScript, "    clock += deltaTime;",
                     "    throw \"\\x1b]0;pwned\\x07\\x1b[2J\\nostrel: forged\";");
     },
     {"^ostrel: " +
      literal("scripts/title_menu.js:56: \\x1b]0;pwned\\x07\\x1b[2J\\nostrel: forged") + "$"},
     Runs},
    // A new message of two million characters each frame: one line, cut.
    {"AScriptErrorOfMillionsOfCharacters",
     [](Entries* e) {
         replaceText(e, titleScript, "    clock += deltaTime;",
                     "    clock += deltaTime;\n    throw new Array(2000001).join(\"x\") + clock;");
     },
     {"^ostrel: " + literal("scripts/title_menu.js:57: ") + "x{481}" + literal("...") + "$"},
     Runs},
    {"MalformedXml",
     [](Entries* e) { replaceText(e, menuScreens, "</doc>", "</dco>"); },
     {"^ostrel: " + literal("xml/widgets/menu_screens.xml:227: ") + ".+" +
      literal("; the rest of the file is not read") + "$"},
     Runs},
    {"AWidgetFilePastTheSizeLimit",
     [](Entries* e) { makeOversized(e, "xml/widgets/level_1_2.xml"); },
     {"^ostrel: " + literal("Pack file \"xml/widgets/level_1_2.xml\" refused: it is 68157440 "
                            "bytes long, more than the 67108864 a pack file may have") + "$"},
     Runs},
    {"AStringTablePastTheSizeLimit",
     [](Entries* e) { makeOversized(e, "xml/strings_english.xml"); },
     {"^ostrel: " + literal("Pack file \"xml/strings_english.xml\" refused: it is 68157440 "
                            "bytes long, more than the 67108864 a pack file may have") + "$"},
     Runs},
    {"NoWidgetList",
     [](Entries* e) { e->erase("xml/widgets.xml"); },
     {"^ostrel: " + literal("xml/widgets.xml: there is no such file in the pack") + "$",
      "^" + cannotStart + "$"},
     EndsWithMinusOne},
    {"MenuScreensThatInflateTo3GiB",
     [](Entries* e) { (*e)[menuScreens] = zipBomb(menuScreens); },
     {"^ostrel: " + literal("Pack file \"xml/widgets/menu_screens.xml\" refused: it is "
                            "3221225472 bytes long, more than the 67108864 a pack file may "
                            "have") + "$",
      "^" + cannotStart + "$"},
     EndsWithMinusOne},
    // Its size stands in a zip64 field, as an archiver writes an entry past 2 or 4 GiB.
    {"MenuScreensThatInflateTo5GiBStatedInAZip64Field",
     [](Entries* e) {
         ZipWriter::Entry bomb = ZipWriter::repeated(menuScreens, QByteArray(1 << 20, '\0'),
                                                     5 * gibibyteInMebibytes);
         bomb.zip64 = true;
         (*e)[menuScreens] = bomb;
     },
     {"^ostrel: " + literal("Pack file \"xml/widgets/menu_screens.xml\" refused: it is "
                            "5368709120 bytes long, more than the 67108864 a pack file may "
                            "have") + "$",
      "^" + cannotStart + "$"},
     EndsWithMinusOne},
    // The directory states the size and CRC-32 of the real file; the stream inflates on.
    {"MenuScreensThatInflatePastTheSizeTheirDirectoryStates",
     [](Entries* e) {
         ZipWriter::Entry bomb = zipBomb(menuScreens);
         bomb.size = e->at(menuScreens).size;
         bomb.crc = e->at(menuScreens).crc;
         (*e)[menuScreens] = bomb;
     },
     {"^ostrel: " + literal("Pack file \"xml/widgets/menu_screens.xml\" refused: its CRC-32 is "),
      "^" + cannotStart + "$"},
     EndsWithMinusOne},
};

} // namespace

class ContentErrorRunTest : public ProgramRunTest, public testing::WithParamInterface<Case>
{
protected:
    // Everything the program said so far.
    QString said()
    {
        text += output();
        return text;
    }

    // How many lines of what the program said match the pattern.
    int linesMatching(const QString& pattern)
    {
        const QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
        int count = 0;
        for (auto match = expression.globalMatch(said()); match.hasNext(); match.next())
            ++count;
        return count;
    }

    QString text;
};

TEST_P(ContentErrorRunTest, SaysEachMistakeOnceOnStandardError)
{
    const Case& c = GetParam();
    Entries entries = samplePackEntries();
    ASSERT_FALSE(entries.empty());
    c.mistake(&entries);
    const QString program = programWithPack(entries);

    if (c.outcome == EndsWithMinusOne) {
        server = std::make_unique<XvfbServer>(1280, 1024, 24);
        start(program, "xcb", server->display());
        EXPECT_EQ(exitCode(), 255) << said().toStdString();
    } else {
        const uint32_t window = startWithWindow(program);
        ASSERT_NE(window, 0u) << said().toStdString();
        for (const QString& line : c.said)
            EXPECT_TRUE(waitFor([&] { return linesMatching(line) > 0; })) << said().toStdString();
        // Frames go on, and the game with them.
        expectFramesFollowThePointer(*display, window);
        display->requestClose(window);
        EXPECT_EQ(exitCode(), 0) << said().toStdString();
    }
    for (const QString& line : c.said)
        EXPECT_EQ(linesMatching(line), 1) << line.toStdString() << "\n" << said().toStdString();
    // Nothing else: the rest of the sample is sound.
    EXPECT_EQ(linesMatching("^ostrel: "), c.said.size()) << said().toStdString();
    // Nothing that a terminal obeys, and every line of the program's within the length.
    EXPECT_FALSE(said().contains(QChar(0x1b))) << said().toStdString();
    EXPECT_EQ(linesMatching("^ostrel: .{511}"), 0) << said().toStdString();
}

INSTANTIATE_TEST_SUITE_P(ABrokenPack, ContentErrorRunTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });
