// The game's menu screens on the real engine and content, reached through the game's state
// machine: the splash sequence with its fades and skipping clicks, the title menu's buttons,
// windows and dialogs, the credits, and the sample story screens handing over to the story flow.
#include "game/flow/mage/IngameDialogFixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/Panel.h"
#include "engine/render/Sprite.h"
#include "game/flow/CreditsMenu.h"
#include "game/flow/MenuManager.h"
#include "game/flow/OptionsDialog.h"
#include "game/flow/ProfileDialog.h"
#include "game/flow/SplashMenu.h"
#include "game/flow/StoryScreen.h"
#include "game/flow/TitleMenu.h"

namespace {

// A frame time whose multiples are exact in binary, so that phases end on whole frames.
const float frameTime = 1.0f / 64.0f;

} // namespace

class MenuScreensTest : public IngameDialogTest
{
protected:
    // Requests the menu screen and runs the frames that show it: the game's switch, the
    // skipped frame and the menu manager's switch.
    static void showMenu(const QString& name)
    {
        ASSERT_TRUE(Game::setState(Game::MenuState, name));
        for (int i = 0; i < 3; ++i)
            frame(frameTime);
        ASSERT_NE(Game::getMenuManager(), nullptr);
        ASSERT_EQ(Game::getMenuManager()->getCurrentName(), name);
    }

    // The menu screen of the name, of its class.
    template <typename Screen>
    static Screen* screen(const char* name)
    {
        MenuManager* manager = Game::getMenuManager();
        return manager ? qobject_cast<Screen*>(manager->getScreen(name)) : nullptr;
    }

    // Shows the title menu and lets its buttons slide into their places.
    static TitleMenu* showTitle()
    {
        showMenu("title");
        frame(2.0f);
        return screen<TitleMenu>("title");
    }

    // The id of the splash panel on screen, or an empty text.
    static QString splashPanel()
    {
        Widget* panel = screen<SplashMenu>("menu")->getWidget();
        return panel ? panel->getId() : QString();
    }

    // Runs frames until the game has a request, at most the seconds; the seconds run, and the
    // splash panels shown on the way, each once.
    static float runUntilRequest(float limit, QStringList* panels)
    {
        float elapsed = 0.0f;
        while (Game::pendingState() == Game::NoState && elapsed < limit) {
            frame(frameTime);
            elapsed += frameTime;
            const QString panel = splashPanel();
            if (!panel.isEmpty() && (panels->isEmpty() || panels->last() != panel))
                *panels << panel;
        }
        return elapsed;
    }
};

TEST_F(MenuScreensTest, WithoutClicksTheSplashesFadeInHoldAndFadeOutAndRequestTheTitleAfterTenSeconds)
{
    showMenu("menu");
    ASSERT_EQ(splashPanel(), "marrowlight_splash");
    Sprite* maker = qobject_cast<Panel*>(screen<SplashMenu>("menu")->getWidget())->getSprite();
    ASSERT_NE(maker, nullptr);
    EXPECT_FLOAT_EQ(maker->getColor()->w, 0.0f);
    EXPECT_TRUE(SpriteManager::isCacheLoaded("menu_splash"));
    frame(frameTime); // the first update starts the fade-in
    for (int i = 0; i < 32; ++i)
        frame(frameTime);
    EXPECT_FLOAT_EQ(maker->getColor()->w, 0.5f);
    screenshot("splash-maker-half");

    QStringList panels;
    const float elapsed = 33 * frameTime + runUntilRequest(15.0f, &panels);
    EXPECT_NEAR(elapsed, 10.0f, 2 * frameTime);
    EXPECT_EQ(panels, (QStringList{"marrowlight_splash", "plovik_splash"}));
    EXPECT_EQ(Game::pendingState(), Game::MenuState);
    EXPECT_EQ(Game::pendingArgument(), "title");

    for (int i = 0; i < 3; ++i)
        frame(frameTime);
    EXPECT_EQ(Game::getMenuManager()->getCurrentName(), "title");
    EXPECT_EQ(splashPanel(), "");
    EXPECT_FALSE(SpriteManager::isCacheLoaded("menu_splash"));
    EXPECT_EQ(Game::currentMusicName(), "menu_music");
}

TEST_F(MenuScreensTest, AClickEndsThePanelOnScreenWithoutItsFadeOut)
{
    struct Case
    {
        float clickAfter;
        int stepClicked;
        QStringList panelsAfterClick;
        float titleAfterClick;
    } cases[] = {
        // The maker's fade-in: the publisher's panel starts at once and runs its five seconds.
        {0.5f, SplashMenu::MakerFadeIn, {"plovik_splash"}, 5.0f},
        // The maker's fade-out and the publisher's hold end the sequence at once; the
        // publisher's panel is never shown after the maker's.
        {4.5f, SplashMenu::MakerFadeOut, {"marrowlight_splash"}, 0.0f},
        {7.0f, SplashMenu::PublisherHold, {"plovik_splash"}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clickAfter);
        showMenu("menu");
        auto* splash = screen<SplashMenu>("menu");
        for (float t = 0.0f; t < c.clickAfter; t += frameTime)
            frame(frameTime);
        ASSERT_EQ(splash->getStep(), c.stepClicked);

        click(splash->getWidget());
        QStringList panels;
        if (!splashPanel().isEmpty())
            panels << splashPanel();
        const float elapsed = runUntilRequest(15.0f, &panels);
        EXPECT_NEAR(elapsed, c.titleAfterClick, 0.1f);
        EXPECT_EQ(panels, c.panelsAfterClick);
        EXPECT_EQ(Game::pendingArgument(), "title");
        frame(frameTime);
        frame(frameTime);
        // Leaving the menu state, here for a story screen, deletes the splash screen; the next
        // case starts afresh.
        Game::setState(Game::StoryState, "intro_story_screen");
        for (int i = 0; i < 3; ++i)
            frame(frameTime);
        ASSERT_EQ(Game::getMenuManager(), nullptr);
    }
}

TEST_F(MenuScreensTest, WithoutAPlayerTheTitleOpensTheProfileDialogAndPlayInTheFirstFrameDoesToo)
{
    OptionsStore::removeProfile(profile);
    profile = nullptr;
    for (bool playFirst : {false, true}) {
        SCOPED_TRACE(playFirst);
        showMenu("title");
        TitleMenu* title = screen<TitleMenu>("title");
        EXPECT_FALSE(title->getProfileDialog()->isVisible());
        // Input reaches the screen before its first update.
        if (playFirst) {
            title->playSelected();
            EXPECT_TRUE(title->getProfileDialog()->isVisible());
        }
        frame(frameTime);
        EXPECT_TRUE(title->getProfileDialog()->isVisible());
        EXPECT_EQ(Game::pendingState(), Game::NoState);
        screenshot("title-first-run");
        title->getProfileDialog()->hide();
    }
}

TEST_F(MenuScreensTest, APlayerWhoFinishedTheGameGetsTheGameCompleteWindowFromEveryPlay)
{
    profile->setGameDone(true);
    TitleMenu* title = showTitle();
    for (int press = 0; press < 2; ++press) {
        click(title->getWidget(), "title_button_play");
        EXPECT_TRUE(title->getGameCompleteWindow()->isVisible());
        screenshot("title-game-complete");
        click(title->getGameCompleteWindow()->getWidget(), "game_complete_ok");
        EXPECT_FALSE(title->getGameCompleteWindow()->isVisible());
        frame(frameTime);
        EXPECT_EQ(Game::pendingState(), Game::NoState);
        EXPECT_EQ(Game::currentState(), Game::MenuState);
    }
}

TEST_F(MenuScreensTest, TheFirstPlayTakesTheTitlesStoryStepAndLaterPlaysEnterTheCurrentLevel)
{
    TitleMenu* title = showTitle();
    EXPECT_FALSE(completed(STORY_MENU, "SCREEN_TITLE"));
    // Two presses handled in one frame: the second must not replace the first one's request.
    title->playSelected();
    title->playSelected();
    EXPECT_EQ(Game::pendingState(), Game::StoryState);
    EXPECT_EQ(Game::pendingArgument(), "intro_story_screen");
    EXPECT_TRUE(completed(STORY_MENU, "SCREEN_TITLE"));
    frame(frameTime);
    ASSERT_NE(Game::getStoryScreen(), nullptr);
    EXPECT_EQ(Game::getStoryScreen()->getId(), "intro_story_screen");
    screenshot("intro-story-screen");

    // The game carries the request out in the tick of the click.
    title = showTitle();
    click(title->getWidget(), "title_button_play");
    EXPECT_EQ(Game::currentState(), Game::LevelState);
    EXPECT_EQ(levelShown(), profile->currentLevelId());
    EXPECT_EQ(levelShown(), "level_1_1");
}

TEST_F(MenuScreensTest, OnlyTheQuitWindowsButtonOneEndsTheProgram)
{
    TitleMenu* title = showTitle();
    screenshot("title-menu");
    struct Case
    {
        const char* answer;
        bool quits;
    } cases[] = {{"quit_window_no", false}, {"quit_window_yes", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        click(title->getWidget(), "title_button_quit");
        ASSERT_TRUE(title->getQuitWindow()->isVisible());
        click(title->getQuitWindow()->getWidget(), c.answer);
        EXPECT_FALSE(title->getQuitWindow()->isVisible());
        EXPECT_EQ(renderWindow()->isMinimized(), c.quits); // the engine's quit minimizes
    }
}

TEST_F(MenuScreensTest, TheTitleShowsThePlayersNameAndClosingTheProfileDialogRefreshesIt)
{
    TitleMenu* title = showTitle();
    auto* name = qobject_cast<DynamicLabel*>(title->getWidget()->findWidget("title_playername"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getText(), "tester");

    OptionsStore::addProfile(new PlayerProfile("Anna"));
    click(title->getWidget(), "title_button_profiles");
    ASSERT_TRUE(title->getProfileDialog()->isVisible());
    OptionsStore::setCurrentProfile("Anna");
    click(title->getProfileDialog()->getWidget(), "changeplayer_button_play");
    EXPECT_FALSE(title->getProfileDialog()->isVisible());
    EXPECT_EQ(name->getText(), "Anna");

    click(title->getWidget(), "title_button_options");
    EXPECT_TRUE(title->getOptionsDialog()->isVisible());
}

// Through a whole pulse of the box behind it, the title's name stands out from the box: its
// brightest pixels are far lighter than the box beside it.
TEST_F(MenuScreensTest, TheTitlesNameStaysReadableWhileItsBoxPulses)
{
    TitleMenu* title = showTitle();
    Widget* name = title->getWidget()->findWidget("title_name");
    Widget* box = title->getWidget()->findWidget("title_shine");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(box, nullptr);
    const Float2 at = name->getAbsolutePosition();
    const QRect text(int(at.x), int(at.y), int(name->getSize().x), 32);
    const Float2 boxAt = box->getAbsolutePosition();
    const QPoint besideText(int(boxAt.x) + 8, int(boxAt.y) + 8);
    for (int step = 0; step < 24; ++step) {
        tickAfter(100);
        const QImage frame = presentedFrame();
        int lightest = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                lightest = qMax(lightest, qGray(frame.pixel(x, y)));
        EXPECT_GT(lightest - qGray(frame.pixel(besideText)), 100) << "at " << step * 100 << " ms";
    }
}

TEST_F(MenuScreensTest, TheCreditsRollFromTheBottomAtEveryShowingAndExitLeavesTheButtonNormal)
{
    TitleMenu* title = showTitle();
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        // The menu manager switches in the tick of the click.
        click(title->getWidget(), "title_button_credits");
        ASSERT_EQ(Game::getMenuManager()->getCurrentName(), "credits");
        CreditsMenu* credits = screen<CreditsMenu>("credits");
        Widget* roll = credits->getWidget()->findWidget("credits_roll");
        ASSERT_NE(roll, nullptr);
        EXPECT_FLOAT_EQ(roll->getPosition().y, 768.0f);
        frame(4.0f);
        EXPECT_LT(roll->getPosition().y, 768.0f);
        screenshot("credits");

        auto* exit = qobject_cast<Button*>(credits->getWidget()->findWidget("credits_button_exit"));
        click(exit);
        EXPECT_EQ(Game::getMenuManager()->getCurrentName(), "title");
        EXPECT_EQ(exit->getState(), 0);
        frame(2.0f);
    }
}

TEST_F(MenuScreensTest, TheSampleStoryScreensWaitForTheClickTheyAskForAndThenHandOver)
{
    // The battle's story screen is shown on entering level_12_1, whose step is thus taken.
    profile->addCompletedStoryElement(
        StoryElement(STORY_LEVEL_ENTER, "level_12_1", STORY_STORY, "battle_story_screen"));
    struct Case
    {
        const char* id;
        int state;
        const char* argument;
    } cases[] = {
        {"intro_story_screen", Game::LevelState, "level_1_1"},
        {"battle_story_screen", Game::LevelState, "level_12_1"},
        {"end_story_screen", Game::MenuState, "title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(Game::setState(Game::StoryState, c.id));
        frame(frameTime);
        frame(frameTime);
        StoryScreen* screen = Game::getStoryScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(SpriteManager::isCacheLoaded(c.id));
        // "Click to go on": a minute without a click leaves the screen up.
        for (float elapsed = 0.0f; elapsed < 60.0f; elapsed += 0.25f)
            frame(0.25f);
        EXPECT_EQ(Game::pendingState(), Game::NoState);
        EXPECT_EQ(Game::getStoryScreen(), screen);
        click(screen->getWidget());
        EXPECT_EQ(Game::pendingState(), c.state);
        EXPECT_EQ(Game::pendingArgument(), c.argument);
        frame(frameTime);
        EXPECT_EQ(Game::getStoryScreen(), nullptr);
        EXPECT_FALSE(SpriteManager::isCacheLoaded(c.id));
        frame(1.0f);
        frame(1.0f);
    }
}
