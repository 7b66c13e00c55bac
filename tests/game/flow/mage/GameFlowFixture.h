#pragma once

// Shared set-up of the tests of the game's state machine: the level tests' engine, content,
// game and player, frames driven through the engine's update signal, and a story flow of the
// test's own with two story screens, mounted in front of done.yay.

#include "support/LevelEngineFixture.h"

#include "game/content/ContentEnums.h"
#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/content/StoryElement.h"
#include "game/flow/ScreenFade.h"
#include "game/level/Level.h"
#include "support/MountedPack.h"

#include <QFile>

#include <memory>

class GameFlowTest : public LevelEngineTest
{
protected:
    void TearDown() override
    {
        LevelEngineTest::TearDown();
        storyPack.reset();
    }

    // One frame of the engine's per-frame update, which drives the game.
    static void frame(float deltaTime = 0.02f) { emit Mage::instance()->update(deltaTime); }

    // Requests the level, carries the request out and lets the level's fade-in end.
    static void enterLevel(const QString& levelId)
    {
        ASSERT_TRUE(Game::setState(Game::LevelState, levelId));
        frame();
        frame();
        frame(1.0f);
        ASSERT_NE(Game::getLevel(), nullptr);
        ASSERT_FALSE(Game::getScreenFade()->isActive());
    }

    // The level shown now, or an empty text.
    static QString levelShown()
    {
        Level* level = Game::getLevel();
        return level ? level->getLevelEntry()->id() : QString();
    }

    // Whether the current player has taken the story step of the trigger.
    bool completed(int kind, const QString& id) const
    {
        return profile->hasCompletedStoryElement(StoryElement(kind, id, STORY_INVALID, QString()));
    }

    // The player file in the test's data home.
    QString playerFile() const { return dataDirectory() + "/prof"; }

    // Replaces the game's story flow with the test's and adds the story screens
    // "battle_story_screen" (its script is done in its second update) and "quick_story_screen"
    // (done at once), then rebuilds the content database.
    void useTestStory()
    {
        QMap<QString, QByteArray> files;
        files.insert("xml/story.xml", R"(<doc>
            <story current_type="level_exit" current_id="level_1_1" goto_type="level_exit"
                   goto_id="level_1_2" />
            <story current_type="level_enter" current_id="level_12_1" goto_type="story"
                   goto_id="battle_story_screen" />
            <story current_type="story" current_id="battle_story_screen" goto_type="level_enter"
                   goto_id="level_12_1" />
            <story current_type="level_exit" current_id="level_1_2" goto_type="menu"
                   goto_id="credits" />
            <story current_type="level_enter" current_id="level_1_2" goto_type="story"
                   goto_id="no_such_story_screen" />
            <story current_type="story" current_id="quick_story_screen" goto_type="menu"
                   goto_id="title" /></doc>)");
        files.insert("xml/widgets/test_story_screens.xml", R"(<doc>
            <widget id="battle_story_screen" type="ColorPanel">
              <data name="width" value="1024" /><data name="height" value="768" />
            </widget>
            <widget id="quick_story_screen" type="ColorPanel" /></doc>)");
        files.insert("scripts/battle_story_screen.js", R"(
            var updates = 0;
            function init() { updates = 0; }
            function update(deltaTime) { updates += 1; }
            function isDone() { return updates >= 2; })");
        files.insert("scripts/quick_story_screen.js", "function isDone() { return true; }");
        // In front of done.yay, so that its story file replaces the game's.
        storyPack = std::make_unique<MountedPack>(files, MountedPack::InFront);
        ASSERT_TRUE(storyPack->isMounted());
        GUIManager::loadWidgetFile("xml/widgets/test_story_screens.xml", true);
        GameData::destroy();
        GameData::instance();
    }

private:
    std::unique_ptr<MountedPack> storyPack;
};
