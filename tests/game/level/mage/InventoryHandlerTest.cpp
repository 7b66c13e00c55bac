// The use-item strip of the level's panel on the real engine: which use items get a button,
// picking one up onto the cursor, putting it back and swapping, and the guards against lists
// the strip cannot show.
#include "support/LevelEngineFixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/ToolTip.h"
#include "engine/render/Sprite.h"
#include "game/content/GameData.h"
#include "game/content/UseItemInfo.h"
#include "game/level/CursorManager.h"
#include "game/level/IngameGUI.h"
#include "game/level/InventoryHandler.h"
#include "game/level/Level.h"

#include <memory>

class InventoryHandlerTest : public LevelEngineTest
{
protected:
    void enter()
    {
        level = std::make_unique<Level>(GameData::level("level_1_1"));
        inventory = level->getIngameGUI()->getInventory();
        ASSERT_NE(inventory, nullptr);
        ASSERT_EQ(inventory->getButtons().size(), 6);
        cursors = level->getCursorManager();
    }

    void TearDown() override
    {
        level.reset();
        LevelEngineTest::TearDown();
    }

    // The sprite of each active button, in strip order, then "-" for each inactive one.
    QStringList strip() const
    {
        QStringList sprites;
        for (Button* button : inventory->getButtons()) {
            const QString name = button->getSprite() ? button->getSprite()->getName() : QString();
            sprites << (button->isActive() ? name : QStringLiteral("-") + name);
        }
        return sprites;
    }

    QString held() const
    {
        return cursors->getUseItem() ? cursors->getUseItem()->id() : QString();
    }

    std::unique_ptr<Level> level;
    InventoryHandler* inventory = nullptr;
    CursorManager* cursors = nullptr;
};

TEST_F(InventoryHandlerTest, UsableItemsFillTheStripFromTheLeftAndSpareButtonsStayEmpty)
{
    profile->setUseItemState("hammer", 2);
    profile->setUseItemState("gem", 2);
    enter();
    // The player's usable items come in the profile's order.
    const QStringList usable = profile->useItemsInState(2);
    ASSERT_EQ(usable.size(), 2);
    EXPECT_EQ(inventory->getShown(), usable);
    const QString empty = "-empty_sprite";
    EXPECT_EQ(strip(), QStringList({"use_item_" + usable.at(0), "use_item_" + usable.at(1), empty, empty,
                                    empty, empty}));
    auto* tip = qobject_cast<ToolTip*>(inventory->getButtons().first()->getToolTip());
    ASSERT_NE(tip, nullptr);

    // Items the player has not yet got show greyed and do nothing when clicked; placed
    // (3), unknown to the player (4) and unknown to the content get no button.
    struct Case
    {
        int gemState;
        QStringList shown;
    };
    const Case cases[] = {
        {0, {"hammer", "gem"}}, {1, {"hammer", "gem"}}, {3, {"hammer"}}, {4, {"hammer"}}};
    for (const Case& c : cases) {
        profile->setUseItemState("gem", c.gemState);
        inventory->setUseItems({"hammer", "no_such_item", "gem"});
        EXPECT_EQ(strip().at(c.shown.size()), "-empty_sprite") << c.gemState;
        EXPECT_EQ(inventory->getShown(), c.shown) << c.gemState;
    }
    profile->setUseItemState("gem", 1);
    inventory->setUseItems({"hammer", "gem"});
    EXPECT_EQ(strip().at(1), "use_item_gem_missing");
    emit inventory->getButtons().at(1)->clicked(1);
    EXPECT_EQ(held(), QString());
}

TEST_F(InventoryHandlerTest, APickedItemLeavesTheStripAndAnotherClickSwapsOrPutsBack)
{
    profile->setUseItemState("hammer", 2);
    profile->setUseItemState("gem", 2);
    enter();
    QList<Button*> buttons = inventory->getButtons();
    const QString first = inventory->getShown().value(0);
    const QString second = inventory->getShown().value(1);

    // The first goes onto the cursor; the second moves one button to the left.
    emit buttons.at(0)->clicked(0);
    EXPECT_EQ(held(), first);
    EXPECT_EQ(inventory->getShown(), QStringList({second}));
    EXPECT_EQ(strip().at(0), "use_item_" + second);
    EXPECT_FALSE(buttons.at(1)->isActive());

    // Clicking the second while holding the first swaps them.
    emit buttons.at(0)->clicked(0);
    EXPECT_EQ(held(), second);
    EXPECT_EQ(inventory->getShown(), QStringList({first}));

    // Dropped, an item returns to its place.
    cursors->clearUseItem();
    EXPECT_EQ(inventory->getShown(), QStringList({first, second}));
    // Placed while held, an item does not come back.
    cursors->setUseItem(second);
    profile->setUseItemState(second, 3);
    cursors->clearUseItem();
    EXPECT_EQ(inventory->getShown(), QStringList({first}));
}

TEST_F(InventoryHandlerTest, ClicksBeyondTheStripAndMoreItemsThanButtonsAreGuarded)
{
    profile->setUseItemState("hammer", 2);
    enter();
    inventory->buttonClicked(5);
    inventory->buttonClicked(-1);
    EXPECT_EQ(held(), QString());

    // Seven usable items for six buttons: the first six show, the seventh waits.
    QStringList many;
    for (int i = 0; i < 7; ++i)
        many << "hammer";
    inventory->setUseItems(many);
    EXPECT_EQ(inventory->getShown().size(), 6);
    for (Button* button : inventory->getButtons())
        EXPECT_TRUE(button->isActive());
}

TEST_F(InventoryHandlerTest, EnterAndExitAreWiredOnceHowEverOftenTheStripIsRebuilt)
{
    profile->setUseItemState("hammer", 2);
    enter();
    Button* first = inventory->getButtons().first();
    for (int i = 0; i < 3; ++i)
        inventory->updateButtons();
    emit first->entered(0);
    EXPECT_EQ(inventory->getHoveredButton(), 0);
    emit first->exited(0);
    EXPECT_EQ(inventory->getHoveredButton(), -1);
    // A second disconnect finds nothing left: there was exactly one connection of each.
    for (auto signal : {&Button::entered, &Button::exited}) {
        const auto slot = signal == &Button::entered ? &InventoryHandler::buttonEntered
                                                     : &InventoryHandler::buttonExited;
        EXPECT_TRUE(QObject::disconnect(first, signal, inventory, slot));
        EXPECT_FALSE(QObject::disconnect(first, signal, inventory, slot));
    }
    // The click of a usable item is wired once too.
    EXPECT_TRUE(QObject::disconnect(first, &Button::clicked, inventory, &InventoryHandler::buttonClicked));
    EXPECT_FALSE(QObject::disconnect(first, &Button::clicked, inventory, &InventoryHandler::buttonClicked));
}
