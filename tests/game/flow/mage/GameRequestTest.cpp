// The game's state machine as level play uses it: state requests (the last one wins), the world
// of a level, and the named cursors it registers with the engine for its lifetime.
#include "support/LevelEngineFixture.h"

#include "engine/Cursor.h"
#include "game/content/World.h"

// Adds nothing to the level tests' fixture but a name to group these tests by. They call Game's
// static functions and run no frames, so a request made here stays pending and can be read back.
class GameRequestTest : public LevelEngineTest
{
};

TEST_F(GameRequestTest, TheLaterRequestReplacesTheEarlierAndStatesAboveStoryAreIgnored)
{
    EXPECT_EQ(Game::pendingState(), Game::NoState);
    Game::setState(Game::LevelState, "level_1_2");
    Game::setState(Game::MenuState, "credits");
    // 4 lies above the story state and is dropped without disturbing the request already pending.
    Game::setState(4, "level_1_1");
    EXPECT_EQ(Game::pendingState(), Game::MenuState);
    EXPECT_EQ(Game::pendingArgument(), "credits");
}

TEST_F(GameRequestTest, FindsTheWorldOfALevel)
{
    struct Case
    {
        const char* level;
        const char* world;
    } cases[] = {{"level_1_1", "world_1"}, {"level_1_2", "world_1"}, {"level_12_1", "world_12"},
                 {"LEVEL_1_1", nullptr}, {"", nullptr}};
    // Ids are matched by exact case, and an unknown or empty id gives null.
    for (const Case& c : cases) {
        World* world = Game::findWorldOfLevel(c.level);
        if (c.world)
            EXPECT_EQ(world ? world->id() : QString(), c.world) << c.level;
        else
            EXPECT_EQ(world, nullptr) << c.level;
    }
}

TEST_F(GameRequestTest, RegistersTheEightNamedCursorsAndRemovesThemButTheBlankOne)
{
    const QStringList names = {"default_cursor",     "gear_cursor",          "gear_cursor_locked",
                               "move_cursor",        "move_cursor_locked",   "magnify_cursor",
                               "magnify_cursor_locked", "blank_cursor"};
    for (const QString& name : names)
        EXPECT_NE(Mage::findCursor(name), nullptr) << name.toStdString();
    ASSERT_NE(Mage::currentCursor(), nullptr);
    EXPECT_EQ(Mage::currentCursor()->name(), "default_cursor");
    EXPECT_EQ(Mage::findCursor("move_cursor")->offset(), (Float2{-35, -9}));

    Game::destroy();
    // Compares two truth values: of the eight names, only the blank cursor may still be found.
    for (const QString& name : names)
        EXPECT_EQ(Mage::findCursor(name) != nullptr, name == "blank_cursor") << name.toStdString();
    // Without a game, even a request for an existing menu leaves nothing pending.
    Game::setState(Game::MenuState, "title");
    EXPECT_EQ(Game::pendingState(), Game::NoState);
}

TEST_F(GameRequestTest, WithTheGamesCursorsOffTheBlankCursorIsShown)
{
    Game::destroy();
    // Set while there is no game, because the cursor shown at the start is checked right after
    // create().
    OptionsStore::setCustomCursorEnabled(false);
    Game::create();
    ASSERT_NE(Mage::currentCursor(), nullptr);
    EXPECT_EQ(Mage::currentCursor()->name(), "blank_cursor");
}
