// The game's state machine: requests and when they are carried out, the fades between levels,
// the music, refused requests and the pause screen.
#include "game/flow/mage/GameFlowFixture.h"

#include "engine/gui/Dialog.h"
#include "engine/gui/ColorPanel.h"
#include "game/flow/MenuManager.h"

// The tests make requests with Game::setState, which holds them as a pending state and argument,
// and then call frame() to have them carried out. A running fade delays a request, and the frame
// after a switch is idle, so the number and length of the frame() calls matter: many of them only
// use up that idle frame. Going from level to level starts a fade-out at once, while going to a
// menu switches without one.
TEST_F(GameFlowTest, StartUpRequestsTheSplashScreensWhichTheFirstFrameEntersWithTheMenuMusic)
{
    Game::destroy();
    Game::create();
    // Creating the game only leaves a request; no state is entered until a frame runs.
    EXPECT_EQ(Game::currentState(), Game::NoState);
    EXPECT_EQ(Game::pendingState(), Game::MenuState);
    EXPECT_EQ(Game::pendingArgument(), "menu");
    ASSERT_NE(Game::getPauseScreen(), nullptr);
    EXPECT_NE(Game::getPauseScreen()->getWidget(), nullptr);
    EXPECT_FALSE(Game::getPauseScreen()->isVisible());

    frame();
    EXPECT_EQ(Game::currentState(), Game::MenuState);
    EXPECT_EQ(Game::pendingState(), Game::NoState);
    EXPECT_NE(Game::getMenuManager(), nullptr);
    EXPECT_EQ(Game::currentMusicName(), "menu_music");
    EXPECT_NE(Game::currentMusicStream(), -1);
}

TEST_F(GameFlowTest, OnlyTheLastRequestOfAFrameIsCarriedOut)
{
    struct Request
    {
        int state;
        const char* argument;
    };
    struct Case
    {
        std::vector<Request> requests;
        int pending;
        const char* argument;
    } cases[] = {
        {{{Game::LevelState, "level_1_2"}, {Game::MenuState, "credits"}},
         Game::MenuState,
         "credits"},
        {{{Game::MenuState, "title"}, {4, "level_1_1"}, {-1, "title"}}, Game::MenuState, "title"},
        {{{Game::MenuState, "credits"}, {Game::NoState, ""}}, Game::NoState, ""},
    };
    // The cases share one game and build on each other. The last one withdraws its request with
    // NoState, and finds the game in the menu only because the cases before it went there.
    for (const Case& c : cases) {
        for (const Request& request : c.requests)
            Game::setState(request.state, request.argument);
        EXPECT_EQ(Game::pendingState(), c.pending) << c.argument;
        EXPECT_EQ(Game::pendingArgument(), c.argument);
        frame();
        // The frame before carried out the request; this one uses up the idle frame, so that the
        // next case's first frame can switch again.
        frame();
        EXPECT_EQ(Game::pendingState(), Game::NoState);
        EXPECT_EQ(Game::currentState(), Game::MenuState) << c.argument;
        EXPECT_EQ(Game::getLevel(), nullptr);
    }
}

TEST_F(GameFlowTest, ARequestDuringAFadeWaitsForItsEndAndTheFrameAfterASwitchDoesNothing)
{
    ASSERT_TRUE(Game::setState(Game::LevelState, "level_1_1"));
    frame();
    EXPECT_EQ(levelShown(), "level_1_1");
    EXPECT_TRUE(Game::getScreenFade()->isActive());
    EXPECT_TRUE(Game::getScreenFade()->isFadingIn());
    frame(); // the frame after the switch: the fade does not run
    EXPECT_FLOAT_EQ(Game::getScreenFade()->getRemaining(), 1.0f);

    Game::setState(Game::MenuState, "credits");
    // Half of the one-second fade-in is left after this, so the request for the credits still
    // waits.
    frame(0.5f);
    EXPECT_EQ(levelShown(), "level_1_1");
    EXPECT_EQ(Game::currentState(), Game::LevelState);
    frame(0.75f); // longer than the fade's time left: it ends, and the switch follows at once
    EXPECT_FALSE(Game::getScreenFade()->isActive());
    EXPECT_EQ(Game::getLevel(), nullptr);
    EXPECT_EQ(Game::currentState(), Game::MenuState);

    Game::setState(Game::LevelState, "level_1_2");
    // The idle frame after the switch to the menu: the request stays pending until the next one.
    frame();
    EXPECT_EQ(Game::currentState(), Game::MenuState);
    EXPECT_EQ(Game::pendingState(), Game::LevelState);
    frame();
    EXPECT_EQ(levelShown(), "level_1_2");
}

TEST_F(GameFlowTest, LevelToLevelFadesOutOverOneSecondThenTheNewLevelFadesIn)
{
    enterLevel("level_1_1");
    // Makes sure that the file found after the switch was written by leaving the level.
    ASSERT_FALSE(QFile::exists(playerFile()));
    const int stream = Game::currentMusicStream();
    ColorPanel* veil = Game::getScreenFade()->getPanel();

    ASSERT_TRUE(Game::setState(Game::LevelState, "level_1_2"));
    // The request itself starts the fade-out, before any frame has run.
    EXPECT_TRUE(Game::getScreenFade()->isActive());
    EXPECT_FALSE(Game::getScreenFade()->isFadingIn());
    EXPECT_TRUE(veil->isVisible());
    frame(0.5f);
    EXPECT_EQ(levelShown(), "level_1_1");
    EXPECT_NEAR(veil->getAlpha(), 0.5f, 1e-5f);

    // Completes the second: the old level goes, the new one comes and the fade turns round within
    // this frame, with the veil still opaque.
    frame(0.5f);
    EXPECT_EQ(levelShown(), "level_1_2");
    EXPECT_TRUE(QFile::exists(playerFile()));
    EXPECT_TRUE(Game::getScreenFade()->isActive());
    EXPECT_TRUE(Game::getScreenFade()->isFadingIn());
    EXPECT_TRUE(veil->isVisible());
    EXPECT_NEAR(veil->getAlpha(), 1.0f, 1e-5f);
    EXPECT_EQ(Game::currentMusicName(), "ingame_music");
    EXPECT_EQ(Game::currentMusicStream(), stream);

    // The idle frame. If its 0.02 seconds counted, the alpha below would be 0.48 instead of 0.5.
    frame();
    frame(0.5f);
    EXPECT_NEAR(veil->getAlpha(), 0.5f, 1e-5f);
    frame(0.5f);
    EXPECT_FALSE(Game::getScreenFade()->isActive());
    EXPECT_FALSE(veil->isVisible());
}

TEST_F(GameFlowTest, TheMusicCrossFadesOnOneStreamAndMenuToMenuKeepsIt)
{
    ASSERT_TRUE(Game::setState(Game::MenuState, "title"));
    frame();
    MenuManager* manager = Game::getMenuManager();
    ASSERT_NE(manager, nullptr);
    const int stream = Game::currentMusicStream();
    ASSERT_NE(stream, -1);
    EXPECT_EQ(Game::currentMusicName(), "menu_music");

    // Uses up the idle frame, so that the next frame() switches to the credits.
    frame();
    ASSERT_TRUE(Game::setState(Game::MenuState, "credits"));
    frame();
    EXPECT_EQ(Game::getMenuManager(), manager);
    EXPECT_EQ(Game::currentMusicName(), "menu_music");
    EXPECT_EQ(Game::currentMusicStream(), stream);

    // Needed before enterLevel, which expects its first frame to switch. Otherwise the switch
    // would come one frame later, its one-second frame would be the idle one, and the fade would
    // still be active when it checks.
    frame();
    enterLevel("level_1_1");
    EXPECT_EQ(Game::getMenuManager(), nullptr);
    EXPECT_EQ(Game::currentMusicName(), "ingame_music");
    EXPECT_EQ(Game::currentMusicStream(), stream);

    ASSERT_TRUE(Game::setState(Game::MenuState, "title"));
    frame();
    EXPECT_EQ(Game::currentMusicName(), "menu_music");
    EXPECT_EQ(Game::currentMusicStream(), stream);
}

TEST_F(GameFlowTest, ARequestThatCannotBeCarriedOutIsRefusedAndTheGameStaysWhereItIs)
{
    // Defines battle_story_screen, so that its refusal in the last case comes from the missing
    // player and not from an unknown screen.
    useTestStory();
    enterLevel("level_1_1");
    Level* level = Game::getLevel();
    struct Case
    {
        bool withPlayer;
        int state;
        const char* argument;
    } cases[] = {
        {true, Game::LevelState, "no_such_level"},
        {true, Game::LevelState, ""},
        {true, Game::MenuState, "options"},
        {true, Game::MenuState, "Title"},
        {true, Game::StoryState, "no_such_story_screen"},
        {false, Game::LevelState, "level_1_2"},
        {false, Game::StoryState, "battle_story_screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        OptionsStore::setCurrentProfile(c.withPlayer ? profile->id() : QString());
        EXPECT_FALSE(Game::setState(c.state, c.argument));
        EXPECT_EQ(Game::pendingState(), Game::NoState);
        EXPECT_FALSE(Game::getScreenFade()->isActive());
        frame();
        // The same object as before, so the level was neither left nor entered again.
        EXPECT_EQ(Game::getLevel(), level);
        EXPECT_EQ(Game::currentState(), Game::LevelState);
    }
    // The last case left no current player, so the step is not run although the test's story has
    // an exit element for level_1_2.
    EXPECT_FALSE(Game::runStoryStep(STORY_LEVEL_EXIT, "level_1_2"));
    EXPECT_TRUE(Game::setState(Game::MenuState, "title")); // menus need no player
}

TEST_F(GameFlowTest, ThePauseScreenIsDrawnInTheFrameAfterFocusIsLostAndHiddenWhenItReturns)
{
    // A white screen below, so that the veil and its text show in the frame.
    ColorPanel backdrop(QString(), 0, nullptr);
    backdrop.setSize(1024.0f, 768.0f);
    backdrop.setActive(true);
    useFakeClock();
    tickAfter(0); // starts the frame clock
    EXPECT_EQ(presentedFrame().pixel(1000, 700), qRgb(255, 255, 255));
    // Stays pending through the pause and shows below whether the game was updated.
    Game::setState(Game::MenuState, "title");
    RenderManager::getRenderSystem()->setWindowFocus(false);
    Dialog* pauseScreen = Game::getPauseScreen();
    EXPECT_TRUE(pauseScreen->isVisible());
    // Pausing is not on yet, which leaves the engine one more frame to draw the pause screen in.
    EXPECT_FALSE(Mage::pauseWhenUnfocused());

    tickAfter(20); // draws the pause screen and turns pausing on, nothing else
    EXPECT_TRUE(Mage::pauseWhenUnfocused());
    EXPECT_EQ(Game::currentState(), Game::NoState);
    const QImage shown = presentedFrame();
    EXPECT_LT(qRed(shown.pixel(1000, 700)), 100);
    int textPixels = 0; // the bright letters of "Paused" across the middle of the veil
    // Counts the pixels with red above 150 in an area of 224 by 50; the veil alone stays below
    // 100, as checked above.
    for (int y = 360; y < 410; ++y)
        for (int x = 400; x < 624; ++x)
            textPixels += qRed(shown.pixel(x, y)) > 150;
    EXPECT_GT(textPixels, 50);
    tickAfter(20);
    EXPECT_EQ(Game::currentState(), Game::NoState);

    // Hides the pause screen at once; the request made before the pause is carried out in the next
    // tick.
    RenderManager::getRenderSystem()->setWindowFocus(true);
    EXPECT_FALSE(pauseScreen->isVisible());
    tickAfter(20);
    EXPECT_EQ(Game::currentState(), Game::MenuState);
}
