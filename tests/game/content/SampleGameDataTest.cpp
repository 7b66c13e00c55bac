// The content database built from the sample game's pack "done.yay", as the game builds it:
// widget files first, then the database.
#include "support/ContentDatabase.h"
#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include "engine/core/Settings.h"
#include "engine/gui/GUIManager.h"
#include "game/content/ContentEnums.h"
#include "game/content/GameData.h"
#include "game/content/ItemCategory.h"
#include "game/content/LevelEntry.h"
#include "game/content/ScriptInfo.h"
#include "game/content/StoryElement.h"
#include "game/content/UseItemInfo.h"
#include "game/content/World.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// The tests look content up through GameData's static functions and never touch the two members,
// which only have to live as long as the test. GoogleTest builds a new fixture for each test, so
// each one mounts the pack and builds the database afresh.
class SampleGameDataTest : public testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a pack that did not mount
    // is reported once, with its path.
    void SetUp() override { ASSERT_TRUE(pack.isMounted()) << qPrintable(gamePackPath()); }

    // Keep the pack declared before the database: members are constructed in this order and
    // destroyed in reverse, so the mount is there first and goes last.
    MountedPack pack{gamePackPath()};
    ContentDatabase database;
};

TEST_F(SampleGameDataTest, ThreeLevelsInTwoWorlds)
{
    EXPECT_EQ(GameData::worldIds(), (QStringList{"world_1", "world_12"}));
    EXPECT_EQ(GameData::world("world_1")->levelIds(), (QStringList{"level_1_1", "level_1_2"}));
    EXPECT_EQ(GameData::world("world_12")->levelIds(), QStringList{"level_12_1"});
    for (const char* id : {"level_1_1", "level_1_2", "level_12_1"}) {
        const LevelEntry* entry = GameData::level(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->nameStringId(), id);
        // The level's widget id has to lead to a definition, which ties the level entries to the
        // widget files.
        EXPECT_NE(GUIManager::getDefinition(entry->widgetId()), nullptr) << id;
        // Compares pointers: the way through the world must give the same entry object as the
        // direct lookup.
        EXPECT_EQ(GameData::worldOfLevel(id)->level(id), entry);
    }
}

TEST_F(SampleGameDataTest, CategoriesAndUseItemsWithTheirCursorSprites)
{
    for (const char* id : {"valuables", "curios", "tools"}) {
        const ItemCategory* category = GameData::category(id);
        ASSERT_NE(category, nullptr) << id;
        EXPECT_FALSE(category->zeroCount().isEmpty());
        EXPECT_FALSE(category->moreCountInactive().isEmpty());
    }
    const UseItemInfo* hammer = GameData::useItem("hammer");
    const UseItemInfo* gem = GameData::useItem("gem");
    ASSERT_NE(hammer, nullptr);
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(hammer->sprite(), "barrel_buster");
    // The gem's two sprites differ, so mixing up the cursor sprite and the taken one would show
    // here.
    EXPECT_EQ(gem->sprite(), "gem_socket_gem");
    EXPECT_EQ(gem->takenGuiSprite(), "use_item_gem");
}

TEST_F(SampleGameDataTest, TheStoryLeadsFromTheTitleThroughTheLevelsBackToTheTitle)
{
    const QVector<StoryElement*> story = GameData::storyElements();
    // Fatal, because first() and last() below need a list that is not empty.
    ASSERT_EQ(story.size(), 5);
    EXPECT_EQ(story.first()->currentKind(), int(STORY_MENU));
    EXPECT_EQ(story.first()->currentId(), "SCREEN_TITLE");
    EXPECT_EQ(story.first()->gotoId(), "intro_story_screen");
    EXPECT_EQ(story.last()->currentId(), "end_story_screen");
    EXPECT_EQ(story.last()->gotoKind(), int(STORY_MENU));
    // The elements between the first and the last are checked only for a valid kind at both ends.
    for (const StoryElement* element : story) {
        EXPECT_NE(element->currentKind(), int(STORY_INVALID));
        EXPECT_NE(element->gotoKind(), int(STORY_INVALID));
    }
}

TEST_F(SampleGameDataTest, TheScriptsUseEveryRequirementAndResultType)
{
    // Sets, so a type used by several scripts counts once.
    QSet<int> requirements, results;
    for (const QString& id : GameData::scriptInfos()) {
        const ScriptInfo* info = GameData::scriptInfo(id);
        EXPECT_NE(GameData::level(info->getLevelId()), nullptr) << qPrintable(id);
        for (const ScriptRequirement& requirement : info->getRequirements())
            requirements.insert(requirement.type);
        for (const ScriptResult& result : info->getResults())
            results.insert(result.type);
    }
    // Takes the value of the unknown enumerator as the number of real types, which works while
    // they count up from 0 and it comes last. Were it 3, the set would have to be {0, 1, 2}; the
    // next check rules out {0, 1, 3}, which has the right size too.
    EXPECT_EQ(requirements.size(), int(REQUIREMENT_UNKNOWN));
    EXPECT_FALSE(requirements.contains(REQUIREMENT_UNKNOWN));
    EXPECT_EQ(results.size(), int(RESULT_UNKNOWN));
    EXPECT_FALSE(results.contains(RESULT_UNKNOWN));
    EXPECT_TRUE(GameData::scriptInfo("level_1_1_key_found")->isRerunnable());
}

TEST_F(SampleGameDataTest, TheRuntimeConstantsAreThoseOfSectionGlobal)
{
    const Settings* constants = GameData::runtimeConstants();
    ASSERT_NE(constants, nullptr);
    EXPECT_EQ(constants->getString("i18n_window_caption"), "Ostrel");
    EXPECT_EQ(constants->getString("i18n_default_player_name"), "Player");
    EXPECT_FALSE(constants->getBool("survey_launch_website"));
}

} // namespace
