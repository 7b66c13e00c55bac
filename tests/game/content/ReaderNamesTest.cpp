// Every reader of the pack's files knows the elements and the attributes it reads: a misspelt
// attribute (`fille_name` for `file_name`, whose value is then lost) is said like an unknown
// element, once, naming the file, the line, the element and its id, and the reading goes on.
#include "support/LoggedLines.h"
#include "support/MountedPack.h"

#include "engine/audio/MusicStreamInfo.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/SoundCacheXmlHandler.h"
#include "engine/audio/SoundEffectInfo.h"
#include "engine/audio/SoundXmlHandler.h"
#include "engine/core/FileListHandler.h"
#include "engine/core/NamedTable.h"
#include "engine/core/Path.h"
#include "engine/core/PathXmlHandler.h"
#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetXmlHandler.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/particles/ParticleXmlHandler.h"
#include "engine/render/FontInfo.h"
#include "engine/render/FontXmlHandler.h"
#include "engine/render/Language.h"
#include "engine/render/LanguageListXmlHandler.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteCacheXmlHandler.h"
#include "engine/render/SpriteXmlHandler.h"
#include "engine/render/StringXmlHandler.h"
#include "game/content/CategoryReader.h"
#include "game/content/ItemCategory.h"
#include "game/content/LevelListReader.h"
#include "game/content/ScriptInfo.h"
#include "game/content/ScriptInfoReader.h"
#include "game/content/StoryElement.h"
#include "game/content/StoryElementReader.h"
#include "game/content/UseItemInfo.h"
#include "game/content/UseItemReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The expected messages begin with this same path written out, so a change here needs the same
// change in each "said" text.
const QString testFile = QStringLiteral("xml/test.xml");

// Runs one reader on the pack's "xml/test.xml", as the game does, and frees what it made.
using Reading = std::function<void()>;

// The forwarding reference takes both a temporary reader, as in most cases, and a named one that
// the case still needs after parsing, as with the font reader.
template <typename Reader>
void readWith(Reader&& reader)
{
    // The second argument is true for a file of the pack; the scope test at the end passes false
    // for a file on disk.
    reader.parse(testFile, true, false);
}

struct Case
{
    // This becomes part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores only.
    const char* name;
    // Stored here and run only inside the test body, once the pack with the document is mounted.
    // Each reading builds its own tables, so the cases share no state.
    Reading reading;
    // The document; each case misspells one attribute on its third line.
    const char* document;
    // What the reader says of it.
    const char* said;
};

const Case cases[] = {
    {"AFileList", [] { readWith(FileListHandler()); },
     "<doc>\n<file name=\"a.xml\" />\n<file nme=\"b.xml\" />\n</doc>",
     R"(xml/test.xml:3: unknown attribute "nme" of <file>; it is passed over)"},
    {"ASpriteCacheList",
     [] {
         // The reader gets a pointer to this table, so the table is declared outside the call and
         // outlives the temporary reader.
         NamedTable<SpriteCache> caches;
         readWith(SpriteCacheXmlHandler(&caches));
     },
     "<doc>\n<cache id=\"menu\"><file name=\"a.xml\" />\n<sprite id=\"b\" i=\"c\" /></cache>\n</doc>",
     R"(xml/test.xml:3: unknown attribute "i" of <sprite id="b">; it is passed over)"},
    {"ASpriteFile", [] { readWith(SpriteXmlHandler(nullptr)); },
     "<doc>\n<sprite id=\"title\" red=\"9\">\n<image fille_name=\"a.png\" delay=\"1\" /></sprite>"
     "\n</doc>",
     R"(xml/test.xml:3: unknown attribute "fille_name" of <image>; it is passed over)"},
    {"AFontFile",
     [] {
         // This reader needs a name because its result is fetched from it after parsing.
         FontXmlHandler reader;
         readWith(reader);
         // The font info is handed over by pointer and the case has to delete it; the reader must
         // still exist when it is asked for.
         delete reader.getFontInfo();
     },
     "<doc>\n<font id=\"small\">\n<char id=\"a\" widht=\"8\" /></font>\n</doc>",
     R"(xml/test.xml:3: unknown attribute "widht" of <char id="a">; it is passed over)"},
    {"AStringTable",
     [] {
         Language language("english");
         readWith(StringXmlHandler(&language));
     },
     "<doc>\n<string id=\"hello\">\n<block fnt=\"small\">Hello</block></string>\n</doc>",
     R"(xml/test.xml:3: unknown attribute "fnt" of <block>; it is passed over)"},
    {"ALanguageList", [] { readWith(LanguageListXmlHandler()); },
     "<doc>\n<!-- none -->\n<language id=\"english\" fil=\"strings.xml\" />\n</doc>",
     R"(xml/test.xml:3: unknown attribute "fil" of <language id="english">; it is passed over)"},
    {"ASoundList",
     [] {
         NamedTable<SoundEffectInfo> effects;
         NamedTable<MusicStreamInfo> music;
         readWith(SoundXmlHandler(&effects, &music));
     },
     "<doc>\n<sound_effect id=\"click\" file_name=\"a.ogg\" />\n<music_stream id=\"tune\" "
     "looop=\"true\" />\n</doc>",
     R"(xml/test.xml:3: unknown attribute "looop" of <music_stream id="tune">; it is passed over)"},
    {"ASoundCacheList",
     [] {
         // The misspelt attribute here is the id itself, so the message can show no id and names
         // the element as plain <sound_effect>.
         NamedTable<SoundCache> caches;
         readWith(SoundCacheXmlHandler(&caches, nullptr));
     },
     "<doc>\n<cache id=\"menu\">\n<sound_effect idd=\"click\" /></cache>\n</doc>",
     R"(xml/test.xml:3: unknown attribute "idd" of <sound_effect>; it is passed over)"},
    {"AParticleFile",
     [] {
         NamedTable<ParticleSystemInfo> systems;
         readWith(ParticleXmlHandler(&systems));
     },
     "<effects>\n<particle_system id=\"hint\"><emitter>\n<spawn_max valeu=\"3\" /></emitter>"
     "</particle_system>\n</effects>",
     R"(xml/test.xml:3: unknown attribute "valeu" of <spawn_max>; it is passed over)"},
    {"APathFile",
     [] {
         QHash<QString, Path*> paths;
         readWith(PathXmlHandler(&paths));
         // QHash does not delete the objects its pointers refer to, so the case frees them, after
         // the reader that filled the table is gone.
         qDeleteAll(paths);
     },
     "<paths>\n<point_path id=\"walk\">\n<point ps=\"(1, 2)\" /></point_path>\n</paths>",
     R"(xml/test.xml:3: unknown attribute "ps" of <point>; it is passed over)"},
    {"AConstantsFile",
     [] {
         Settings settings;
         // The last argument matches the id of the <config> element in this case's document; keep
         // the two in step.
         readWith(SettingsReader(&settings, nullptr, "global"));
     },
     "<doc>\n<config id=\"global\"><constants><section id=\"i18n\">\n<constant id=\"caption\" "
     "type=\"string\" vaule=\"Ostrel\" /></section></constants></config>\n</doc>",
     R"(xml/test.xml:3: unknown attribute "vaule" of <constant id="caption">; it is passed over)"},
    {"AWidgetFile",
     [] {
         QHash<QString, WidgetDefinition*> definitions;
         readWith(WidgetXmlHandler(&definitions, nullptr));
         // As with the paths, the table holds plain pointers and the definitions have to be freed
         // here.
         qDeleteAll(definitions);
     },
     "<doc>\n<widget id=\"label\" type=\"StaticLabel\">\n<data name=\"string\" valeu=\"a\" />"
     "</widget>\n</doc>",
     R"(xml/test.xml:3: unknown attribute "valeu" of <data>; it is passed over)"},
    {"ALevelList", [] { readWith(LevelListReader(nullptr)); },
     "<doc>\n<!-- none -->\n<level ide=\"level_1_1\" world_id=\"world_1\" />\n</doc>",
     R"(xml/test.xml:3: unknown attribute "ide" of <level>; it is passed over)"},
    {"AStoryFile",
     [] {
         QVector<StoryElement*> elements;
         readWith(StoryElementReader(&elements));
         // QVector leaves its pointers alone as well, so the story elements are deleted by hand.
         qDeleteAll(elements);
     },
     "<doc>\n<!-- none -->\n<story current_type=\"menu\" goto_tpye=\"level_enter\" />\n</doc>",
     R"(xml/test.xml:3: unknown attribute "goto_tpye" of <story>; it is passed over)"},
    {"AStoryScriptList",
     [] {
         NamedTable<ScriptInfo> scripts;
         // The faulty attribute sits in the nested <result>, so this case also shows that the
         // check reaches child elements and names the child, not the script.
         readWith(ScriptInfoReader(&scripts));
     },
     "<doc>\n<script id=\"welcome\" level_id=\"level_1_1\">\n<result type=\"show_dialog\" "
     "dialog=\"a\" /></script>\n</doc>",
     R"(xml/test.xml:3: unknown attribute "dialog" of <result>; it is passed over)"},
    {"ACategoryList",
     [] {
         NamedTable<ItemCategory> categories;
         readWith(CategoryReader(&categories));
     },
     "<doc>\n<!-- none -->\n<category id=\"tools\" zero_cuont=\"a\" />\n</doc>",
     R"(xml/test.xml:3: unknown attribute "zero_cuont" of <category id="tools">; it is passed over)"},
    {"AUseItemList",
     [] {
         NamedTable<UseItemInfo> useItems;
         readWith(UseItemReader(&useItems));
     },
     "<doc>\n<!-- none -->\n<use_item id=\"hammer\" tool_tip=\"a\" />\n</doc>",
     R"(xml/test.xml:3: unknown attribute "tool_tip" of <use_item id="hammer">; it is passed over)"},
};

// A failure names the case, not its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}


// The class is empty because each case brings all it needs through its parameter; it only gives
// the tests their parameter type.
class ReaderNamesTest : public testing::TestWithParam<Case>
{
};

TEST_P(ReaderNamesTest, SaysAnAttributeTheReaderDoesNotRead)
{
    const Case& c = GetParam();
    // Only this case's document is in the pack, under the path that readWith() parses. The pack
    // has to stay in scope until the reading is over.
    const MountedPack pack(QMap<QString, QByteArray>{{testFile, c.document}});
    ASSERT_TRUE(pack.isMounted());
    // Created after the pack and before the reading, so that the list holds what the reading logs.
    LoggedLines logged;
    c.reading();
    // The whole list is compared, not searched. A message said twice, or one about a correctly
    // spelt element of the same document, fails the case just as a missing message does.
    EXPECT_EQ(logged.errorMessages(), QStringList{c.said});
}

// Each row of the table becomes a test of its own, so one failing reader does not hide the others.
INSTANTIATE_TEST_SUITE_P(EachReader, ReaderNamesTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest would otherwise number the cases; with the name, a
                             // single reader can be picked by a test filter.
                             return std::string(info.param.name);
                         });

// The document element may carry anything; an unknown element is said once, without its
// attributes; a file read from disk is the player's, not content, and is not judged.
TEST(ReaderNamesScopeTest, TheDocumentElementAndFilesOnDiskAreFreeAndAnUnknownElementIsSaidAlone)
{
    const QByteArray document = "<doc version=\"2\">\n<file name=\"a.xml\" />\n"
                                "<fiel name=\"b.xml\" nme=\"c\" />\n</doc>";
    const MountedPack pack(QMap<QString, QByteArray>{{testFile, document}});
    LoggedLines logged;
    FileListHandler().parse(testFile, true, false);
    EXPECT_EQ(logged.errorMessages(),
              QStringList{"xml/test.xml:3: unknown element <fiel>; it is passed over"});

    // The folder and its contents are removed when this object goes out of scope. The file is
    // declared after it and so is closed and destroyed first.
    QTemporaryDir folder;
    QFile file(folder.filePath("list.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document);
    // Closing writes out buffered data before the reader opens the file by name. Otherwise it
    // might find an empty file, and the expected silence would prove nothing.
    file.close();
    // Without this the message from the first half would still be in the list and fail the last
    // check.
    logged.lines.clear();
    // The bytes are the same as in the first half and only the source differs, so the empty list
    // below is due to the reading from disk and not to the content.
    FileListHandler().parse(file.fileName(), false, false);
    EXPECT_EQ(logged.errorMessages(), QStringList());
}

} // namespace
