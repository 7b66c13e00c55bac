// The content database built from a pack of fixture files made by the test, with the widget
// definitions of its scenes loaded first, as the game does.
#include "support/ContentDatabase.h"
#include "support/MountedPack.h"

#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "game/content/GameData.h"
#include "game/content/ItemCategory.h"
#include "game/content/LevelEntry.h"
#include "game/content/ScriptInfo.h"
#include "game/content/StoryElement.h"
#include "game/content/UseItemInfo.h"
#include "game/content/World.h"

#include <gtest/gtest.h>

namespace {

// All the tests below build on this map, and the last one changes a copy of it, so an edit here
// can move expectations anywhere in the file. The two level lists hold the odd cases: level_1_2
// twice in one world, "shared" in two worlds, three levels that lack an id or a world, and a world
// beyond the twelve numbered ones.
const QMap<QString, QByteArray> fixtureFiles = {
    {"xml/levels.xml", R"(<doc>
       <file name="xml/levels_a.xml" /><file name="xml/missing.xml" />
       <file name="xml/levels_b.xml" /></doc>)"},
    {"xml/levels_a.xml", R"(<levels>
       <level id="level_1_1" world_id="world_1" />
       <level id="level_1_2" world_id="world_1" name_string_id="first_name" />
       <level id="shared" world_id="world_2" name_string_id="in_world_2" />
       <level id="no_world" />
       <level id="empty_world" world_id="" />
       <level world_id="world_1" /></levels>)"},
    {"xml/levels_b.xml", R"(<levels>
       <level id="level_1_2" world_id="world_1" name_string_id="second_name" />
       <level id="shared" world_id="world_1" name_string_id="in_world_1" />
       <level id="odd" world_id="world_13" /></levels>)"},
    {"xml/categories.xml", R"(<doc><category id="tools" zero_count="none_left" /></doc>)"},
    {"xml/use_items.xml", R"(<doc>
       <use_item id="hammer" /><use_item id="gem" /><use_item id="rope" />
       <use_item id="unused" /></doc>)"},
    {"xml/script_infos.xml", R"(<doc>
       <script id="welcome" level_id="level_1_1" priority="3" />
       <script id="barrels" level_id="level_1_1" rerunnable="TRUE" priority="abc">
         <requirement type="barrel_smashed" id="barrel_a" /><result type="open_door" id="door" />
       </script></doc>)"},
    {"xml/story.xml", R"(<doc>
       <story current_type="menu" current_id="SCREEN_TITLE" goto_type="level_enter"
              goto_id="level_1_1" />
       <story current_type="level_exit" current_id="level_1_2" goto_type="odd" /></doc>)"},
    {"xml/runtime_constants.xml", R"(<doc><config id="global"><constants>
       <section id="i18n"><constant id="window_caption" type="string" value="Test" /></section>
       </constants></config></doc>)"},
    {"xml/widgets.xml", R"(<doc><file name="xml/scenes.xml" /></doc>)"},
    // level_1_1: two barrels need the hammer; a place item that inherits its sprite takes the
    // gem. level_1_2 consumes the rope twice: the later object in the walk decides. A place item
    // of an unknown use item and a take item change nothing.
    {"xml/scenes.xml", R"(<doc>
       <widget id="level_1_1" type="Widget">
         <child id="barrel_a" /><child id="socket" /><child id="stranger" /><child id="ghost" />
         <child id="take_rope" />
       </widget>
       <widget id="barrel_a" type="Barrel">
         <data name="sprite" value="barrel_sprite" /><data name="use_item_id" value="hammer" />
       </widget>
       <widget id="socket_base" type="PlaceItem"><data name="sprite" value="socket_gem" /></widget>
       <widget id="socket" type="PlaceItem" base_widget="socket_base">
         <data name="use_item_id" value="gem" />
       </widget>
       <widget id="stranger" type="PlaceItem">
         <data name="sprite" value="x" /><data name="use_item_id" value="not_listed" />
       </widget>
       <widget id="take_rope" type="TakeItem">
         <data name="sprite" value="rope_taken" /><data name="use_item_id" value="rope" />
       </widget>
       <widget id="level_1_2" type="Widget"><child id="hook_1" /><child id="room" /></widget>
       <widget id="room" type="Widget"><child id="hook_2" /></widget>
       <widget id="hook_1" type="PlaceItem">
         <data name="sprite" value="rope_first" /><data name="use_item_id" value="rope" />
       </widget>
       <widget id="hook_2" type="PlaceItem">
         <data name="sprite" value="rope_second" /><data name="use_item_id" value="rope" />
       </widget>
     </doc>)"},
};

// The order of set-up matters: the pack is mounted as a member, then the log is opened and
// listened to, and only then is the database built from the pack. The tear-down goes the other
// way.
class GameDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes the test framework skip the test body, so no test runs
        // against an absent pack.
        ASSERT_TRUE(pack.isMounted());
        // The log has to be open and connected before the database is built, because the lines the
        // tests look for are written while the files are read.
        Logger::open(QString(), false);
        // Without a receiver object the lambda runs directly in the emitting thread, so the lines
        // are in logLines by the time the database is built.
        QObject::connect(Logger::instance(), &Logger::logMessage,
                         [this](const QString& line) { logLines << line; });
        // Created here and not as a plain member, since members are built before SetUp() and the
        // lines would be lost.
        database.reset(new ContentDatabase());
    }

    void TearDown() override
    {
        // The database goes first, while the log is still open and the pack still mounted; the
        // pack is a member and outlives TearDown().
        database.reset();
        Logger::close();
    }

    // Declared before the database, so it is also destroyed after it if SetUp() stops halfway.
    MountedPack pack{fixtureFiles};
    std::unique_ptr<ContentDatabase> database;
    QStringList logLines;
};

// A world comes into being with the first level that names it: level_1_1 makes world_1, "shared"
// makes world_2, and "odd" in the second file makes world_13. The absent file between the two
// lists does not stop the second from being read.
TEST_F(GameDataTest, LevelListsGroupLevelsIntoWorldsInFileOrder)
{
    EXPECT_EQ(GameData::worldIds(), (QStringList{"world_1", "world_2", "world_13"}));
    const World* first = GameData::world("world_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id(), "world_1");
    // level_1_2 is given twice and listed once.
    EXPECT_EQ(first->levelIds(), (QStringList{"level_1_1", "level_1_2", "shared"}));
    EXPECT_EQ(GameData::world("world_3"), nullptr);
    EXPECT_EQ(GameData::world("World_1"), nullptr);

    const LevelEntry* plain = GameData::level("level_1_1");
    ASSERT_NE(plain, nullptr);
    // A level without a name_string_id gets this placeholder text, not an empty string.
    EXPECT_EQ(plain->nameStringId(), "Name this level!");
    // The fixture gives no widget id, so the level's own id serves as the id of its scene.
    EXPECT_EQ(plain->widgetId(), "level_1_1");
    // A later element replaces the earlier one; the table holds the live entry.
    EXPECT_EQ(GameData::level("level_1_2")->nameStringId(), "second_name");
    // Levels with no world, an empty world or no id are not kept; the empty string stands for the
    // last of them.
    for (const char* ignored : {"no_world", "empty_world", ""})
        EXPECT_EQ(GameData::level(ignored), nullptr) << ignored;

    for (const QString& worldId : GameData::worldIds()) {
        World* world = GameData::world(worldId);
        for (const QString& levelId : world->levelIds()) {
            EXPECT_EQ(world->level(levelId)->id(), levelId);
            // Left out because it has one entry in each of two worlds while the level table holds
            // one per id, so the pointers cannot agree for both.
            if (levelId != "shared") {
                // Compares pointers, not contents: a table still pointing at the replaced entry of
                // level_1_2 would fail here.
                EXPECT_EQ(GameData::level(levelId), world->level(levelId)) << qPrintable(levelId);
            }
        }
    }
}

TEST_F(GameDataTest, ALevelOfTwoWorldsBelongsToTheFirstInFileOrder)
{
    // "shared" is listed in world_2 first (file a), then in world_1 (file b); world_1 came
    // first in file order, as level_1_1 made it.
    World* world = GameData::worldOfLevel("shared");
    ASSERT_EQ(world, GameData::world("world_1"));
    EXPECT_EQ(GameData::level("shared"), world->level("shared"));
    // The table takes the entry of the world that comes first, even though the entry of world_2
    // was read earlier.
    EXPECT_EQ(GameData::level("shared")->nameStringId(), "in_world_1");
    // The entry in world_2 stays as it is, reachable only through its own world.
    EXPECT_EQ(GameData::world("world_2")->level("shared")->nameStringId(), "in_world_2");
    EXPECT_EQ(GameData::worldOfLevel("level_1_1"), GameData::world("world_1"));
    // Walking the worlds in their order, as the game does, meets the same world first.
    for (const QString& worldId : GameData::worldIds()) {
        // world_1 comes before world_2 in worldIds(), so the loop stops there and never gets to
        // the second world that lists the level.
        if (GameData::world(worldId)->levelIds().contains("shared")) {
            EXPECT_EQ(GameData::world(worldId), world);
            break;
        }
    }
    EXPECT_EQ(GameData::worldOfLevel("unknown"), nullptr);
}

// Number 13 is outside the range 1 to 12 that has numbers, which costs a warning but not the world
// or its level.
TEST_F(GameDataTest, AWorldWithoutNumberIsKeptWithALogLine)
{
    const World* odd = GameData::world("world_13");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->levelIds(), QStringList{"odd"});
    // The other line is the error of the listed file that the pack lacks.
    const QStringList warnings = logLines.filter("[Warning]");
    // An ASSERT, because first() below needs a list that is not empty.
    ASSERT_EQ(warnings.size(), 1) << qPrintable(logLines.join('\n'));
    EXPECT_TRUE(warnings.first().contains("world_13")) << qPrintable(warnings.first());
    // The 2 is the line of the file element within the fixture's levels.xml, so moving that
    // element to another line changes the expected text.
    EXPECT_EQ(logLines
                  .filter("xml/levels.xml:2: the file \"xml/missing.xml\" is not in the pack; it "
                          "is passed over")
                  .size(),
              1);
}

// A barrel gives the fixed "barrel_buster" and not its own "barrel_sprite". The gem's place item
// has no sprite of its own and takes "socket_gem" from its base widget. For the rope, hook_1 sets
// "rope_first", then hook_2 inside the room overwrites it; the take item's "rope_taken" is not
// used.
TEST_F(GameDataTest, UseItemsTakeTheCursorSpriteOfTheObjectThatConsumesThem)
{
    EXPECT_EQ(GameData::useItem("hammer")->sprite(), "barrel_buster");
    EXPECT_EQ(GameData::useItem("gem")->sprite(), "socket_gem");
    EXPECT_EQ(GameData::useItem("rope")->sprite(), "rope_second");
    EXPECT_TRUE(GameData::useItem("unused")->sprite().isEmpty());
    // A scene that names an unknown use item does not create a record for it.
    EXPECT_EQ(GameData::useItem("not_listed"), nullptr);
}

TEST_F(GameDataTest, RecordsScriptsStoryAndConstantsAreRead)
{
    ASSERT_NE(GameData::category("tools"), nullptr);
    EXPECT_EQ(GameData::category("tools")->zeroCount(), "none_left");
    EXPECT_EQ(GameData::category("Tools"), nullptr);

    EXPECT_EQ(GameData::scriptInfos(), (QStringList{"welcome", "barrels"}));
    const ScriptInfo* barrels = GameData::scriptInfo("barrels");
    ASSERT_NE(barrels, nullptr);
    EXPECT_TRUE(barrels->isRerunnable());
    // The attribute is "abc", which reads as 0.
    EXPECT_EQ(barrels->getPriority(), 0);
    EXPECT_EQ(GameData::scriptInfo("welcome")->getPriority(), 3);

    const QVector<StoryElement*> story = GameData::storyElements();
    ASSERT_EQ(story.size(), 2);
    EXPECT_EQ(story[0]->currentKind(), 3);
    EXPECT_EQ(story[0]->gotoId(), "level_1_1");
    EXPECT_EQ(story[1]->gotoKind(), 4);

    ASSERT_NE(GameData::runtimeConstants(), nullptr);
    // The key is the section id and the constant id joined by an underscore; the config id
    // "global" is not part of it.
    EXPECT_EQ(GameData::runtimeConstants()->getString("i18n_window_caption"), "Test");
}

// Comparing addresses shows that the second call built nothing anew. A rebuild would leave
// pointers kept by callers dangling.
TEST_F(GameDataTest, ASecondInstanceCallChangesNothing)
{
    LevelEntry* entry = GameData::level("level_1_1");
    Settings* constants = GameData::runtimeConstants();
    GameData::instance();
    EXPECT_EQ(GameData::level("level_1_1"), entry);
    EXPECT_EQ(GameData::runtimeConstants(), constants);
    EXPECT_EQ(GameData::worldIds().size(), 3);
}

// The look-ups do not build the database themselves; only instance() does. They give null or an
// empty list before it and after destroy(), so code that runs at either end of the game's life can
// still ask.
TEST(GameDataLifetimeTest, WithoutADatabaseEveryLookUpIsEmpty)
{
    const auto expectEmpty = [] {
        EXPECT_EQ(GameData::world("world_1"), nullptr);
        EXPECT_EQ(GameData::level("level_1_1"), nullptr);
        EXPECT_EQ(GameData::worldOfLevel("level_1_1"), nullptr);
        EXPECT_EQ(GameData::category("tools"), nullptr);
        EXPECT_EQ(GameData::useItem("hammer"), nullptr);
        EXPECT_EQ(GameData::scriptInfo("welcome"), nullptr);
        EXPECT_EQ(GameData::runtimeConstants(), nullptr);
        EXPECT_TRUE(GameData::worldIds().isEmpty());
        EXPECT_TRUE(GameData::scriptInfos().isEmpty());
        EXPECT_TRUE(GameData::storyElements().isEmpty());
    };
    expectEmpty();
    // Mounted only after the first round of checks, which thus runs with neither a database nor a
    // pack.
    MountedPack pack(fixtureFiles);
    GameData::instance();
    EXPECT_NE(GameData::level("level_1_1"), nullptr);
    GameData::destroy();
    expectEmpty();
    // A second destroy() with no database left is allowed.
    GameData::destroy();
}

// Each file fails for itself: the three damaged ones leave their own records empty or short, while
// worlds, scripts and constants come out as in the tests above.
TEST(GameDataLifetimeTest, MissingAndMalformedFilesLeaveTheirPartEmpty)
{
    QMap<QString, QByteArray> files = fixtureFiles;
    files.remove("xml/categories.xml");
    // The first story element is complete and the text breaks off inside the second, so one
    // element is kept.
    files["xml/story.xml"] = "<doc><story current_type=\"menu\" /><story";
    files["xml/use_items.xml"] = "not xml at all";
    MountedPack pack(files);
    GameData::instance(); // no widget definitions: the scan finds no scenes
    EXPECT_EQ(GameData::category("tools"), nullptr);
    EXPECT_EQ(GameData::useItem("hammer"), nullptr);
    EXPECT_EQ(GameData::storyElements().size(), 1);
    EXPECT_EQ(GameData::worldIds().size(), 3);
    EXPECT_EQ(GameData::scriptInfos().size(), 2);
    EXPECT_EQ(GameData::runtimeConstants()->getString("i18n_window_caption"), "Test");
    GameData::destroy();
}

} // namespace
