// A save that fails is told to the player: leaving a level, on the screen the player lands on;
// confirming a quit, in a window that lets the player quit all the same or stay. The next save
// tries again. The player file is made a folder, so that its saves fail.
#include "game/flow/mage/IngameDialogFixture.h"

#include "engine/gui/DynamicLabel.h"
#include "engine/gui/GUIManager.h"
#include "game/flow/IngameMenuDialog.h"
#include "game/level/Level.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace {

// A corner of the windows' plate, clear of their text and buttons, and the plate's colour.
const QPoint plateCorner(316, 288);
const QRgb plateColour = qRgb(52, 40, 30);

} // namespace

class SaveFailureTest : public IngameDialogTest
{
protected:
    // Saves fail while the player file is a folder.
    void blockThePlayerFile() const
    {
        QFile::remove(playerFile());
        ASSERT_TRUE(QDir().mkpath(playerFile() + "/inside"));
    }
    void clearThePlayerFile() const { ASSERT_TRUE(QDir(playerFile()).removeRecursively()); }

    // The visible window of the definition, or null.
    static Widget* shownWindow(const QString& id)
    {
        for (Widget* widget : GUIManager::getTopLevelWidgets())
            if (widget->getId() == id && widget->isVisible())
                return widget;
        return nullptr;
    }

    // Whether the window of the definition is on the screen: visible, and its plate drawn in
    // the frame presented now.
    static bool onScreen(const QString& id)
    {
        screenshot(id);
        const QRgb shown = presentedFrame().pixel(plateCorner);
        return shownWindow(id) && qAbs(qRed(shown) - qRed(plateColour)) <= 2
               && qAbs(qGreen(shown) - qGreen(plateColour)) <= 2
               && qAbs(qBlue(shown) - qBlue(plateColour)) <= 2;
    }

    // The reason the window gives: the text of its dynamic label.
    static QString reasonIn(const QString& id, const QString& labelId)
    {
        Widget* window = shownWindow(id);
        auto* label = window ? qobject_cast<DynamicLabel*>(window->findWidget(labelId)) : nullptr;
        return label ? label->getText() : QString();
    }

    // The system's words for the error of a file saved over a folder.
    static QString folderInTheWay() { return QString::fromLocal8Bit(std::strerror(EISDIR)); }
};

TEST_F(SaveFailureTest, ALevelLeftWithoutASaveSaysSoOnTheTitleAndTheNextLeaveSaves)
{
    enterLevel("level_1_1");
    blockThePlayerFile();
    ASSERT_TRUE(Game::setState(Game::MenuState, "title"));
    frame();
    frame();
    ASSERT_EQ(Game::currentState(), Game::MenuState);
    ASSERT_TRUE(onScreen("save_failed_window"));
    EXPECT_EQ(reasonIn("save_failed_window", "save_failed_reason"), folderInTheWay());

    click(shownWindow("save_failed_window"), "save_failed_ok");
    EXPECT_FALSE(onScreen("save_failed_window"));

    clearThePlayerFile();
    enterLevel("level_1_1");
    ASSERT_TRUE(Game::setState(Game::MenuState, "title"));
    frame();
    frame();
    EXPECT_TRUE(QFile::exists(playerFile()));
    EXPECT_FALSE(onScreen("save_failed_window"));
}

TEST_F(SaveFailureTest, AQuitWithoutASaveAsksWhetherToQuitAllTheSame)
{
    enterLevel("level_1_1");
    // The in-level interface stops the level while its menu is open.
    Game::getLevel()->setStopped(true);
    IngameMenuDialog menu;
    menu.show();
    blockThePlayerFile();
    const struct
    {
        const char* answer;
        bool quits;
    } cases[] = {{"quit_unsaved_stay", false}, {"quit_unsaved_quit", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        click(menu.getWidget(), "menu_button_quit");
        click(menu.getQuitWindow()->getWidget(), "quit_window_yes");
        EXPECT_FALSE(renderWindow()->isMinimized()); // the engine's quit minimizes
        ASSERT_TRUE(onScreen("quit_unsaved_window"));
        EXPECT_EQ(reasonIn("quit_unsaved_window", "quit_unsaved_reason"), folderInTheWay());

        click(shownWindow("quit_unsaved_window"), c.answer);
        EXPECT_EQ(renderWindow()->isMinimized(), c.quits);
        renderWindow()->showNormal();
        EXPECT_FALSE(onScreen("quit_unsaved_window"));
        EXPECT_TRUE(menu.isVisible());
    }

    // The next quit saves again, and with the way clear the game quits at once.
    clearThePlayerFile();
    click(menu.getWidget(), "menu_button_quit");
    click(menu.getQuitWindow()->getWidget(), "quit_window_yes");
    EXPECT_TRUE(renderWindow()->isMinimized());
    EXPECT_TRUE(QFile::exists(playerFile()));
    EXPECT_EQ(shownWindow("quit_unsaved_window"), nullptr);
}
