// The story flow as the game follows it: story elements that redirect a level's entry or exit,
// story screens, and the player file saved whenever a level is left.
#include "game/flow/mage/GameFlowFixture.h"

#include "engine/gui/Widget.h"
#include "game/flow/StoryScreen.h"

TEST_F(GameFlowTest, ALevelEnterElementShowsItsStoryScreenFirstAndTheNextRequestEntersTheLevel)
{
    useTestStory();
    ASSERT_TRUE(Game::setState(Game::LevelState, "level_12_1"));
    frame();
    EXPECT_EQ(Game::getLevel(), nullptr);
    EXPECT_TRUE(completed(STORY_LEVEL_ENTER, "level_12_1"));
    EXPECT_EQ(Game::pendingState(), Game::StoryState);
    EXPECT_EQ(Game::pendingArgument(), "battle_story_screen");

    frame();
    frame();
    StoryScreen* screen = Game::getStoryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getWidget(), nullptr);
    EXPECT_EQ(screen->getWidget()->getId(), "battle_story_screen");
    EXPECT_TRUE(screen->getWidget()->isActive());
    EXPECT_FALSE(Game::getScreenFade()->isActive()); // a story screen does not fade in

    frame(); // the frame after the switch
    frame(); // the script's first update: not done yet
    EXPECT_EQ(Game::pendingState(), Game::NoState);
    frame(); // done: the story step requests the level
    EXPECT_TRUE(completed(STORY_STORY, "battle_story_screen"));
    EXPECT_EQ(Game::pendingState(), Game::LevelState);
    EXPECT_EQ(Game::getStoryScreen(), screen);

    frame();
    EXPECT_EQ(Game::getStoryScreen(), nullptr);
    EXPECT_EQ(levelShown(), "level_12_1");
}

TEST_F(GameFlowTest, AStoryScreenDoneAtOnceRequestsItsStepInItsFirstUpdate)
{
    useTestStory();
    ASSERT_TRUE(Game::setState(Game::StoryState, "quick_story_screen"));
    frame();
    frame();
    EXPECT_EQ(Game::pendingState(), Game::NoState);
    frame();
    EXPECT_EQ(Game::pendingState(), Game::MenuState);
    EXPECT_EQ(Game::pendingArgument(), "title");
    frame();
    EXPECT_EQ(Game::currentState(), Game::MenuState);
    EXPECT_EQ(Game::getStoryScreen(), nullptr);

    // Shown again to a player who took its step, it stays and asks again every frame.
    ASSERT_TRUE(Game::setState(Game::StoryState, "quick_story_screen"));
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_NE(Game::getStoryScreen(), nullptr);
    EXPECT_EQ(Game::pendingState(), Game::NoState);
}

TEST_F(GameFlowTest, AnElementWhoseRequestIsRefusedIsNeitherTakenNorRecorded)
{
    // Entering level_1_2 would show a story screen that has no widget definition.
    useTestStory();
    ASSERT_TRUE(Game::setState(Game::LevelState, "level_1_2"));
    frame();
    EXPECT_EQ(levelShown(), "level_1_2");
    EXPECT_FALSE(completed(STORY_LEVEL_ENTER, "level_1_2"));
}

TEST_F(GameFlowTest, LeavingALevelSavesThePlayerFileWhereverTheStoryFlowLeads)
{
    useTestStory();
    // level_1_1's exit element leads to a level exit, which is no destination: it never fires.
    // level_1_2's exit element leads to the credits instead of the title.
    struct Case
    {
        const char* level;
        int stateAfterLeaving;
        int pending;
        const char* pendingArgument;
    } cases[] = {
        {"level_1_1", Game::MenuState, Game::NoState, ""},
        {"level_1_2", Game::LevelState, Game::MenuState, "credits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        enterLevel(c.level);
        QFile::remove(playerFile());
        ASSERT_TRUE(Game::setState(Game::MenuState, "title"));
        frame();
        EXPECT_EQ(Game::getLevel(), nullptr);
        EXPECT_TRUE(QFile::exists(playerFile()));
        EXPECT_EQ(Game::currentState(), c.stateAfterLeaving);
        EXPECT_EQ(Game::pendingState(), c.pending);
        EXPECT_EQ(Game::pendingArgument(), c.pendingArgument);
        EXPECT_EQ(completed(STORY_LEVEL_EXIT, c.level), c.pending != Game::NoState);
        frame();
        frame();
        EXPECT_EQ(Game::currentState(), Game::MenuState);
    }
}

TEST_F(GameFlowTest, AStoryScreenWithoutADefinitionShowsNothingAndStepsOn)
{
    useTestStory();
    const int before = GUIManager::getTopLevelWidgets().size();
    {
        StoryScreen screen("no_such_story_screen");
        EXPECT_EQ(screen.getWidget(), nullptr);
        EXPECT_EQ(GUIManager::getTopLevelWidgets().size(), before);
        screen.update(0.02f);
        EXPECT_EQ(Game::pendingState(), Game::NoState); // no element for it: it stays
    }
    StoryScreen quick("quick_story_screen");
    QPointer<Widget> tree = quick.getWidget();
    ASSERT_FALSE(tree.isNull());
    quick.update(0.02f);
    EXPECT_EQ(Game::pendingState(), Game::MenuState);
}
