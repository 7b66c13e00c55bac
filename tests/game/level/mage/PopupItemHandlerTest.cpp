// The popup-item handler on the real engine: presses that ask for the background again and
// again, items opened and closed by the story (registered and connected once), and the pulse.
#include "game/level/mage/HandlerSceneFixture.h"

#include "game/level/PopupItem.h"
#include "game/level/PopupItemHandler.h"

// Drives one popup item through its handler and watches two outputs: the background ids the
// handler asks for, gathered in a list, and the cursor kind the item is registered under. The
// item's clickable flag must be set before buildHandler(), because the handler picks the open or
// the locked cursor from it when it is built. Later changes go through popupItemOpened() and
// popupItemClosed().
class PopupItemHandlerTest : public HandlerSceneTest
{
protected:
    void deleteHandlers() override { handler.reset(); }

    // A popup item drawing "barrel" at (100, 100), 200 x 200, opening "test_background";
    // clickable or not.
    PopupItem* makeItem(bool clickable)
    {
        auto* item = make<PopupItem>("test_popup", {100, 100, 200, 200}, 0, nullptr, "barrel");
        item->setBackgroundId("test_background");
        item->setClickable(clickable);
        return item;
    }

    void buildHandler(PopupItem* item)
    {
        handler = std::make_unique<PopupItemHandler>("level_1_1", profile, QList<PopupItem*>{item},
                                                     cursors.get());
        QObject::connect(handler.get(), &PopupItemHandler::showPopupBackground,
                         [this](QString id) { shown << id; });
    }

    std::unique_ptr<PopupItemHandler> handler;
    QStringList shown;
};

TEST_F(PopupItemHandlerTest, AnOpenItemAsksForItsBackgroundOnEveryPress)
{
    PopupItem* item = makeItem(true);
    buildHandler(item);
    EXPECT_TRUE(cursors->hasObject(item, CursorManager::Magnify));
    click(200, 200);
    click(200, 200);
    EXPECT_EQ(shown, QStringList({"test_background", "test_background"}));
}

TEST_F(PopupItemHandlerTest, TheStoryOpensALockedItemOnceAndClosesIt)
{
    PopupItem* item = makeItem(false);
    buildHandler(item);
    EXPECT_TRUE(cursors->hasObject(item, CursorManager::MagnifyLocked));
    click(200, 200);
    EXPECT_TRUE(shown.isEmpty());

    item->setClickable(true);
    // Neither the changed flag nor the opening of an unknown id unlocks the item; the handler has
    // to be told this item's own id.
    handler->popupItemOpened("no_such_popup");
    click(200, 200);
    EXPECT_TRUE(shown.isEmpty());

    handler->popupItemOpened("test_popup");
    // If the repeat connected the item again, the single click below would list the background
    // twice.
    handler->popupItemOpened("test_popup");
    EXPECT_FALSE(cursors->hasObject(item, CursorManager::MagnifyLocked));
    click(200, 200);
    EXPECT_EQ(shown, QStringList({"test_background"}));
    EXPECT_EQ(cursorAt(200, 200), "magnify_cursor");

    handler->popupItemClosed("test_popup");
    EXPECT_FALSE(cursors->hasObject(item, CursorManager::Magnify));
    EXPECT_TRUE(cursors->hasObject(item, CursorManager::MagnifyLocked));
    EXPECT_EQ(cursorAt(200, 200), "magnify_cursor_locked");
    click(200, 200);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(PopupItemHandlerTest, ItemsPulseAndShowFullyUnderThePointer)
{
    PopupItem* item = makeItem(true);
    buildHandler(item);
    // Outside the item, which covers 100 to 300 on both axes, so only the pulse sets the alpha.
    movePointer(600, 600);
    handler->update(0.4f);
    EXPECT_FLOAT_EQ(item->getSprite()->getColor()->w, 0.4f);
    // 0.4 + 0.8 would be 1.2; the alpha stops at 1 and turns, so the next 0.5 brings it down to
    // 0.5 and not 0.7.
    handler->update(0.8f);
    EXPECT_EQ(item->getSprite()->getColor()->w, 1.0f);
    handler->update(0.5f);
    EXPECT_FLOAT_EQ(item->getSprite()->getColor()->w, 0.5f);
    movePointer(200, 200);
    // The falling pulse would reach 0 in this step; the pointer over the item overrides it with
    // full alpha.
    handler->update(0.5f);
    EXPECT_EQ(item->getSprite()->getColor()->w, 1.0f);
}
