// The menu manager's switching between its screens, and the screen base's widget tree.
#include "support/LevelEngineFixture.h"

#include "engine/core/Logger.h"
#include "engine/gui/Widget.h"
#include "engine/render/SpriteManager.h"
#include "game/flow/CreditsMenu.h"
#include "game/flow/MenuManager.h"
#include "game/flow/MenuScreen.h"
#include "game/flow/SplashMenu.h"
#include "game/flow/TitleMenu.h"

namespace {

// A screen without a tree that writes each call, with its name, into a shared journal.
class JournalScreen : public MenuScreen
{
public:
    // The empty id gives the base class no widget tree. The journal is only borrowed and must
    // outlive the screen.
    JournalScreen(const QString& name, QStringList* journal)
        : MenuScreen(QString()), name(name), journal(journal)
    {
    }
    // The overrides do not call the base class; they only record, so the journal shows exactly
    // which calls the manager made and in which order.
    void setVisible(bool visible) override { note(visible ? "shown" : "hidden"); }
    void setEnabled(bool enabled) override { note(enabled ? "enabled" : "disabled"); }
    void update(float) override { note("updated"); }

private:
    void note(const char* what) { *journal << name + " " + what; }

    QString name;
    QStringList* journal;
};

} // namespace

// Tests drive a manager by hand with setScreen() and update() and then compare the lines its
// journal screens wrote. Taking the journal also empties it, so each comparison covers only the
// calls since the previous one.
class MenuManagerTest : public LevelEngineTest
{
protected:
    // A manager holding the game's screens and the journal screens "first" and "second",
    // with the journal emptied.
    std::unique_ptr<MenuManager> makeManager()
    {
        auto manager = std::make_unique<MenuManager>();
        for (const char* name : {"first", "second"})
            EXPECT_TRUE(manager->addScreen(name, new JournalScreen(name, &journal)));
        return manager;
    }

    // The journal's lines since the last call.
    QStringList takeJournal()
    {
        const QStringList lines = journal;
        journal.clear();
        return lines;
    }

    // Belongs to the fixture, so it outlives the managers local to the tests, whose screens write
    // into it.
    QStringList journal;
};

// setScreen() only notes the request; the next update() carries it out and clears it. That update
// does not yet update the new screen, so "first updated" comes only with the second one.
TEST_F(MenuManagerTest, AScreenBecomesCurrentInTheNextUpdateAndIsUpdatedOnlyFromTheOneAfter)
{
    auto manager = makeManager();
    manager->setScreen("first");
    EXPECT_EQ(manager->getCurrentName(), "");
    EXPECT_EQ(manager->getRequestedName(), "first");
    EXPECT_TRUE(takeJournal().isEmpty());

    manager->update(0.1f);
    EXPECT_EQ(manager->getCurrentName(), "first");
    EXPECT_EQ(manager->getRequestedName(), "");
    EXPECT_EQ(takeJournal(), (QStringList{"first shown", "first enabled"}));
    manager->update(0.1f);
    EXPECT_EQ(takeJournal(), (QStringList{"first updated"}));

    manager->setScreen("second");
    manager->update(0.1f);
    // The old screen is disabled and hidden before the new one is shown and enabled, so the two
    // are not active together.
    EXPECT_EQ(takeJournal(), (QStringList{"first disabled", "first hidden", "second shown",
                                          "second enabled"}));
}

TEST_F(MenuManagerTest, TheLaterRequestWinsAndTheSameScreenIsShownAgain)
{
    auto manager = makeManager();
    manager->setScreen("first");
    manager->update(0.1f);
    // Drops the lines of the first switch, which are not under test here.
    takeJournal();

    // The second request replaces the first before any update, so "second" leaves no line. Asking
    // for the screen that is already current still runs the whole switch, hiding and showing it
    // again.
    manager->setScreen("second");
    manager->setScreen("first");
    manager->update(0.1f);
    EXPECT_EQ(takeJournal(), (QStringList{"first disabled", "first hidden", "first shown",
                                          "first enabled"}));
}

TEST_F(MenuManagerTest, ANameWithoutAScreenIsRefusedAndTheScreenStays)
{
    auto manager = makeManager();
    manager->setScreen("first");
    manager->update(0.1f);
    manager->setScreen("second");
    QStringList logLines;
    Logger::open(QString(), false);
    QObject::connect(Logger::instance(), &Logger::logMessage,
                     [&logLines](const QString& line) { logLines << line; });
    // An unknown name, one in the wrong case and an empty one: each is logged once, and the
    // pending request for "second" survives all three.
    for (const char* name : {"no_such_screen", "First", ""})
        manager->setScreen(name);
    Logger::close();
    EXPECT_EQ(logLines.size(), 3);
    EXPECT_TRUE(logLines.value(0).contains("\"no_such_screen\"")) << qPrintable(logLines.value(0));
    EXPECT_EQ(manager->getRequestedName(), "second");
    manager->update(0.1f);
    EXPECT_EQ(manager->getCurrentName(), "second");
    // The name is already taken and there is no screen to add.
    EXPECT_FALSE(manager->addScreen("second", nullptr));
}

// The constructor loads the "menu" sprite cache and builds the game's screens; destroying the
// manager releases the cache.
TEST_F(MenuManagerTest, TheManagerHoldsTheMenuCacheWhileItLives)
{
    auto manager = std::make_unique<MenuManager>();
    EXPECT_TRUE(SpriteManager::isCacheLoaded("menu"));
    // The game's screens, built hidden and disabled; the splash screen makes its panels when
    // shown.
    EXPECT_NE(qobject_cast<TitleMenu*>(manager->getScreen("title")), nullptr);
    EXPECT_NE(qobject_cast<CreditsMenu*>(manager->getScreen("credits")), nullptr);
    EXPECT_NE(qobject_cast<SplashMenu*>(manager->getScreen("menu")), nullptr);
    for (const char* name : {"title", "credits"}) {
        Widget* tree = manager->getScreen(name)->getWidget();
        ASSERT_NE(tree, nullptr) << name;
        // Fails if the tree is either visible or enabled, as a screen not yet switched to should
        // be neither.
        EXPECT_FALSE(tree->isVisible() || tree->isEnabled()) << name;
    }
    EXPECT_EQ(manager->getScreen("menu")->getWidget(), nullptr);
    manager.reset();
    EXPECT_FALSE(SpriteManager::isCacheLoaded("menu"));
}

TEST_F(MenuManagerTest, AScreenOwnsItsTreeAndHandsShowingAndEnablingToIt)
{
    auto screen = std::make_unique<MenuScreen>("pause_screen");
    // QPointer turns null when the widget is deleted, which lets the test see the tree's end
    // without touching freed memory.
    QPointer<Widget> tree = screen->getWidget();
    ASSERT_FALSE(tree.isNull());
    EXPECT_TRUE(GUIManager::getTopLevelWidgets().contains(tree));
    EXPECT_FALSE(tree->isVisible());
    EXPECT_FALSE(tree->isEnabled());
    // Showing and enabling are separate: the tree is visible but still disabled until setEnabled()
    // follows.
    screen->setVisible(true);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_FALSE(tree->isEnabled());
    screen->setEnabled(true);
    EXPECT_TRUE(tree->isEnabled());
    screen.reset();
    EXPECT_TRUE(tree.isNull());

    // An empty id and an unknown one both leave the screen without a tree. The calls below have
    // nothing to compare; they must simply get by without a widget.
    for (const char* id : {"", "no_such_widget"}) {
        MenuScreen empty(id);
        EXPECT_EQ(empty.getWidget(), nullptr);
        empty.setVisible(true);
        empty.setEnabled(true);
        empty.update(0.1f);
    }
}
