// The place-item handler on the real engine: place items set up from their use items' states,
// the glowing particle panel beside an active one, placing with the right held use item (and
// nothing with another), and activation by a use item that becomes usable.
#include "game/level/mage/HandlerSceneFixture.h"

#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticlePanel.h"
#include "engine/particles/ParticleSystem.h"
#include "game/content/ContentEnums.h"
#include "game/content/UseItemInfo.h"
#include "game/level/PlaceItem.h"
#include "game/level/PlaceItemHandler.h"

// Builds the handler over place items in a bare scene and checks both sides of each step: the
// flags and panels the player sees, and the use item's state in the profile. A test first records
// the state of "gem", then makes its place items, then calls buildHandler(), since the handler
// gets the list as it stands at that moment. After that, clicks or useItemActivated() drive it,
// and the itemPlaced signal fills a list of ids for the checks.
class PlaceItemHandlerTest : public HandlerSceneTest
{
protected:
    // The handler is built with raw pointers to the place items and the cursor manager, so it has
    // to go before they do.
    void deleteHandlers() override { handler.reset(); }

    // A place item needing the use item, 64 x 32 at (x, 150), under parent (the root when null).
    PlaceItem* makePlaceItem(const QString& id, float x, const QString& useItem,
                             Widget* parent = nullptr)
    {
        auto* placeItem = make<PlaceItem>(id, {x, 150, 64, 32}, 0, parent);
        placeItem->setUseItemId(useItem);
        placeItems << placeItem;
        return placeItem;
    }

    void buildHandler(ParticleLayer* layer = nullptr)
    {
        handler = std::make_unique<PlaceItemHandler>("level_1_2", profile, placeItems,
                                                     cursors.get(), layer);
        // Connected once the constructor has returned, so the list holds only what is placed
        // later, not items that start out placed.
        QObject::connect(handler.get(), &PlaceItemHandler::itemPlaced,
                         [this](PlaceItem* item) { placed << item->getId(); });
    }

    QList<PlaceItem*> placeItems;
    std::unique_ptr<PlaceItemHandler> handler;
    QStringList placed;
};

TEST_F(PlaceItemHandlerTest, StartsFromTheStateOfItsUseItem)
{
    struct Case
    {
        const char* useItem;
        int state;
        bool placed;
        // Whether the item waits for its use item: it is then registered for the gear cursor and
        // has a glow panel.
        bool active;
    } cases[] = {{"gem", USE_ITEM_NOT_FOUND, false, false},
                 {"gem", USE_ITEM_TAKEN_INACTIVE, false, false},
                 {"gem", USE_ITEM_TAKEN_ACTIVE, false, true},
                 {"gem", USE_ITEM_PLACED, true, false},
                 {"unrecorded_use_item", USE_ITEM_INVALID, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The state always goes to "gem". In the last row the place item asks for a use item
        // without a record, whose state reads as USE_ITEM_INVALID; it starts placed, yet does not
        // count towards allItemsPlaced().
        profile->recordUseItemState("gem", c.state);
        ASSERT_EQ(profile->useItemState(c.useItem), c.state);
        // The item of the round before has been deleted, so its pointer must not reach the next
        // handler.
        placeItems.clear();
        PlaceItem* placeItem = makePlaceItem("test_socket", 200, c.useItem);
        // Starts from the opposite of the expected flag, so a handler that leaves the flag alone
        // fails in each row.
        placeItem->setPlaced(!c.placed);
        buildHandler();
        EXPECT_EQ(placeItem->isPlaced(), c.placed);
        EXPECT_EQ(cursors->hasObject(placeItem, CursorManager::Gear), c.active);
        const QList<Widget*> panels = panelsUnder(root);
        ASSERT_EQ(panels.size(), c.active ? 1 : 0);
        EXPECT_EQ(handler->allItemsPlaced(), c.state == USE_ITEM_PLACED);
        if (c.active) {
            // The panel sits on the item's centre: 200 + 64 / 2 = 232 and 150 + 32 / 2 = 166.
            EXPECT_EQ(panels.first()->getPosition(), (Float2{232, 166}));
            EXPECT_TRUE(panels.first()->isActive());
            auto* panel = qobject_cast<ParticlePanel*>(panels.first());
            ASSERT_NE(panel, nullptr);
            ASSERT_NE(panel->getParticleSystem(), nullptr);
            EXPECT_EQ(panel->getParticleSystem()->getId(), "place_item_glow");
            // The root is shared by the rounds, so a panel left here would be counted in the next
            // one.
            delete panel;
        }
        handler.reset();
        delete placeItem;
    }
}

TEST_F(PlaceItemHandlerTest, OnlyTheRightHeldUseItemPlacesIt)
{
    profile->recordUseItemState("gem", USE_ITEM_TAKEN_ACTIVE);
    auto* layer = new ParticleLayer("test_particle_layer", 0, root);
    root->setPosition(10, 20);
    PlaceItem* socket = makePlaceItem("test_socket", 200, "gem");
    buildHandler(layer);

    // The first click is made before a use item is set, the second with the wrong one; neither may
    // change the records or play an effect.
    click(242, 186);
    cursors->setUseItem("hammer");
    click(242, 186);
    EXPECT_FALSE(socket->isPlaced());
    EXPECT_EQ(profile->useItemState("gem"), USE_ITEM_TAKEN_ACTIVE);
    EXPECT_EQ(cursors->getUseItem()->id(), "hammer");
    EXPECT_TRUE(placed.isEmpty());
    EXPECT_TRUE(layer->getParticleSystems().isEmpty());

    cursors->setUseItem("gem");
    click(242, 186);
    EXPECT_TRUE(socket->isPlaced());
    EXPECT_EQ(profile->useItemState("gem"), USE_ITEM_PLACED);
    EXPECT_EQ(cursors->getUseItem(), nullptr);
    EXPECT_FALSE(cursors->hasObject(socket, CursorManager::Gear));
    EXPECT_EQ(placed, QStringList({"test_socket"}));
    EXPECT_TRUE(panelsUnder(root).isEmpty());
    EXPECT_TRUE(handler->allItemsPlaced());
    ASSERT_EQ(layer->getParticleSystems().size(), 1);
    const ParticleSystem* effect = layer->getParticleSystems().first();
    EXPECT_EQ(effect->getId(), "place_item");
    // The centre on screen: the root's (10, 20) plus the item's (200, 150) plus half its size.
    EXPECT_EQ(effect->getPosition(), (Float2{242, 186}));

    // A placed item ignores further clicks, even with the right use item in hand again: the signal
    // count stays at 1.
    cursors->setUseItem("gem");
    click(242, 186);
    EXPECT_EQ(placed.size(), 1);
}

TEST_F(PlaceItemHandlerTest, WithoutAParticleLayerPlacingPlaysNoEffect)
{
    profile->recordUseItemState("gem", USE_ITEM_TAKEN_ACTIVE);
    PlaceItem* socket = makePlaceItem("test_socket", 200, "gem");
    buildHandler(nullptr);
    cursors->setUseItem("gem");
    click(232, 166);
    EXPECT_TRUE(socket->isPlaced());
}

TEST_F(PlaceItemHandlerTest, AnActivatedUseItemActivatesOnlyTheFirstPlaceItemOfIt)
{
    profile->recordUseItemState("gem", USE_ITEM_TAKEN_INACTIVE);
    PlaceItem* first = makePlaceItem("test_socket_first", 100, "gem");
    PlaceItem* second = makePlaceItem("test_socket_second", 300, "gem");
    buildHandler();
    handler->useItemActivated("hammer");
    EXPECT_TRUE(panelsUnder(root).isEmpty());

    // The handler was built while the gem was inactive, so the panel expected below can only come
    // from useItemActivated().
    profile->setUseItemState("gem", USE_ITEM_TAKEN_ACTIVE);
    handler->useItemActivated("gem");
    handler->useItemActivated("gem");
    EXPECT_TRUE(cursors->hasObject(first, CursorManager::Gear));
    EXPECT_FALSE(cursors->hasObject(second, CursorManager::Gear));
    EXPECT_EQ(panelsUnder(root).size(), 1);
    // One removal has to be enough after two activations, which shows that the repeat registered
    // nothing more.
    cursors->removeObject(first, CursorManager::Gear);
    EXPECT_FALSE(cursors->hasObject(first, CursorManager::Gear));
}

TEST_F(PlaceItemHandlerTest, APlaceItemInAHiddenPopupGetsAHiddenPanel)
{
    profile->recordUseItemState("gem", USE_ITEM_TAKEN_ACTIVE);
    auto* popup = new Widget("test_popup", 0, root);
    popup->setSize(400, 400);
    makePlaceItem("test_socket", 100, "gem", popup);
    // Hidden before the handler is built, so the panel is created for an item that is already out
    // of view.
    popup->setVisible(false);
    buildHandler();
    const QList<Widget*> panels = panelsUnder(popup);
    ASSERT_EQ(panels.size(), 1);
    EXPECT_FALSE(panels.first()->isVisible());
    EXPECT_TRUE(panels.first()->isEnabled());
}
