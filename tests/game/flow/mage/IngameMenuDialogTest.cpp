// The in-game menu: return, its options dialog, the confirmation windows of exit to the title
// and of quit, and the way out to the title screen with its save and music.
#include "game/flow/mage/IngameDialogFixture.h"

#include "engine/gui/ButtonDialog.h"
#include "game/flow/IngameMenuDialog.h"
#include "game/flow/OptionsDialog.h"
#include "game/level/Level.h"

TEST_F(IngameDialogTest, ReturnHidesTheMenuAndEmitsClose)
{
    IngameMenuDialog menu;
    ASSERT_NE(menu.getWidget(), nullptr);
    int closed = 0;
    QObject::connect(&menu, &IngameMenuDialog::close, [&closed] { ++closed; });
    menu.show();
    EXPECT_TRUE(menu.isVisible());
    screenshot("ingame-menu");

    click(menu.getWidget(), "menu_button_return");
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Game::pendingState(), Game::NoState);
}

TEST_F(IngameDialogTest, TheOptionsButtonShowsTheMenusOwnOptionsDialog)
{
    IngameMenuDialog menu;
    ASSERT_NE(menu.getOptionsDialog(), nullptr);
    menu.show();
    EXPECT_FALSE(menu.getOptionsDialog()->isVisible());
    click(menu.getWidget(), "menu_button_options");
    EXPECT_TRUE(menu.getOptionsDialog()->isVisible());
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(IngameDialogTest, ConfirmationWindowsActOnlyOnTheirYesButton)
{
    IngameMenuDialog menu;
    struct Case
    {
        const char* menuButton;
        ButtonDialog* window;
        const char* answer;
        bool toTitle;
        bool quits;
    } cases[] = {
        {"menu_button_main", menu.getMainWindow(), "main_window_no", false, false},
        {"menu_button_quit", menu.getQuitWindow(), "quit_window_no", false, false},
        {"menu_button_quit", menu.getQuitWindow(), "quit_window_yes", false, true},
        {"menu_button_main", menu.getMainWindow(), "main_window_yes", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        menu.show();
        click(menu.getWidget(), c.menuButton);
        ASSERT_TRUE(c.window->isVisible());
        screenshot(QString("ingame-") + c.menuButton);

        click(c.window->getWidget(), c.answer);
        EXPECT_FALSE(c.window->isVisible());
        EXPECT_TRUE(menu.isVisible());
        // The request is carried out by the game in the tick of the click.
        EXPECT_EQ(Game::currentState(), c.toTitle ? Game::MenuState : Game::NoState);
        EXPECT_EQ(renderWindow()->isMinimized(), c.quits); // the engine's quit minimizes
        renderWindow()->showNormal();
    }
}

TEST_F(IngameDialogTest, ExitToTheTitleSavesThePlayerFileAndBringsTheMenuMusic)
{
    enterLevel("level_1_1");
    const QString levelMusic = Game::currentMusicName();
    ASSERT_NE(levelMusic, "menu_music");
    QFile::remove(playerFile());
    // The in-level interface stops the level while its menu is open, so no story dialog comes
    // up over the menu.
    Game::getLevel()->setStopped(true);

    auto* menu = new IngameMenuDialog; // deleted with the level in the real game
    menu->show();
    click(menu->getWidget(), "menu_button_main");
    click(menu->getMainWindow()->getWidget(), "main_window_yes");
    delete menu;
    frame();
    frame();

    EXPECT_EQ(Game::currentState(), Game::MenuState);
    EXPECT_EQ(Game::getLevel(), nullptr);
    EXPECT_TRUE(QFile::exists(playerFile()));
    EXPECT_EQ(Game::currentMusicName(), "menu_music");
}
