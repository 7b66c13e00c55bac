// The level's cursor manager on the real engine: which registered object decides the cursor
// (layers, registration order, clickable and enabled objects, blocking), the use item held on
// all eight named cursors, the player's option for the game's cursors, and what the manager
// leaves behind.
#include "game/level/mage/HandlerSceneFixture.h"

#include "engine/render/SpriteManager.h"
#include "game/content/GameData.h"
#include "game/content/UseItemInfo.h"
#include "game/level/Blank.h"
#include "game/level/Door.h"
#include "game/level/DoorHandler.h"
#include "game/level/PopupItem.h"
#include "game/level/PopupItemHandler.h"
#include "support/ImageBytes.h"
#include "support/MountedPack.h"

namespace {

// The cursors that expectAttached() checks by name. A held item has to sit on every one of them,
// because the pointer may change from one to another while the item is held.
const QStringList namedCursors = {"default_cursor",     "gear_cursor",
                                  "gear_cursor_locked", "move_cursor",
                                  "move_cursor_locked", "magnify_cursor",
                                  "magnify_cursor_locked", "blank_cursor"};

// A pack with one 64 x 48 sprite, "test_use_item_64x48".
QMap<QString, QByteArray> useItemSpriteFiles()
{
    // The sides differ so that their halves differ too, 32 and 24; an offset with width and height
    // swapped could not pass.
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(0xFF20A040);
    return {{"test_cursor/item.png", encodedImage(image)},
            {"test_cursor/sprites.xml",
             "<doc><sprite id=\"test_use_item_64x48\">"
             "<image file_name=\"test_cursor/item.png\"/></sprite></doc>"}};
}

} // namespace

// Tests register objects on the inherited manager and read the name of the resulting cursor
// through cursorAt(). The two handlers are built only where a test needs the registrations that
// they make themselves.
class CursorManagerTest : public HandlerSceneTest
{
protected:
    // Both handlers are built with a raw pointer to the manager. In tests that build neither,
    // resetting the empty pointers does nothing.
    void deleteHandlers() override
    {
        doors.reset();
        popups.reset();
    }

    // Counts the manager's useItemChanged() signals from now on.
    int* countUseItemChanges()
    {
        // The count restarts at zero, but an earlier connection would stay, so a second call in
        // one test would count each change twice. The returned pointer shows the running count,
        // not a copy of it.
        changes = 0;
        QObject::connect(cursors.get(), &CursorManager::useItemChanged, [this] { ++changes; });
        return &changes;
    }

    // Expects every named cursor to carry the sprite (null: none) at the offset.
    static void expectAttached(const Sprite* sprite, const Float2& offset)
    {
        for (const QString& name : namedCursors) {
            SCOPED_TRACE(name.toStdString());
            const Cursor* cursor = Mage::findCursor(name);
            // A missing cursor ends only this function, not the calling test, so the cursors after
            // it in the list go unchecked.
            ASSERT_NE(cursor, nullptr);
            EXPECT_EQ(cursor->attachedSprite(), sprite);
            EXPECT_EQ(cursor->attachedOffset(), offset);
        }
    }

    std::unique_ptr<DoorHandler> doors;
    std::unique_ptr<PopupItemHandler> popups;
    int changes = 0;
};

TEST_F(CursorManagerTest, TheHigherLayerDecidesAndAtEqualLayersTheLaterRegistration)
{
    // The first object is registered with the locked move cursor, the second (overlapping it
    // at (200, 200)) with the magnify cursor; layers compare as signed numbers.
    struct Case
    {
        int firstLayer;
        int secondLayer;
        const char* overlap;
    } cases[] = {{0, 1, "magnify_cursor"},     {1, 0, "move_cursor_locked"},
                 {2, 2, "magnify_cursor"},     {-1, 0, "magnify_cursor"},
                 {0, -1, "move_cursor_locked"}, {-5, -2, "magnify_cursor"},
                 {-2147483647 - 1, 2147483647, "magnify_cursor"}};
    // The last case spans the whole range of int, where comparing layers by subtraction would
    // overflow. Its minimum is written as -2147483647 - 1 because 2147483648 does not fit an int.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstLayer << " / " << c.secondLayer);
        auto* first = make<Blank>("first", {100, 100, 200, 200}, c.firstLayer);
        auto* second = make<Blank>("second", {150, 150, 200, 200}, c.secondLayer);
        cursors->addObject(first, CursorManager::MoveLocked);
        cursors->addObject(second, CursorManager::Magnify);
        // The rectangles are x, y, width and height: the first object covers 100 to 300 and the
        // second 150 to 350 on both axes. So 200 lies in both, 120 only in the first, 330 only in
        // the second and 600 in neither.
        EXPECT_EQ(cursorAt(200, 200), c.overlap);
        EXPECT_EQ(cursorAt(120, 120), "move_cursor_locked");
        EXPECT_EQ(cursorAt(330, 330), "magnify_cursor");
        EXPECT_EQ(cursorAt(600, 600), "default_cursor");
        // The registrations go before the objects do, and the next case starts with an empty
        // manager.
        cursors->clearObjects();
        EXPECT_EQ(cursorAt(200, 200), "default_cursor");
        delete first;
        delete second;
    }
}

TEST_F(CursorManagerTest, RegistrationsAreRemovedOneAtATimeAndTheLayerIsTheOneAtRegistration)
{
    auto* gear = make<Blank>("gear", {0, 0, 100, 100}, 3);
    cursors->addObject(gear, CursorManager::Gear);
    // The same object and kind registered twice makes two entries, which the removals below have
    // to take away separately.
    cursors->addObject(gear, CursorManager::Gear);
    auto* move = make<Blank>("move", {0, 0, 100, 100}, 2);
    cursors->addObject(move, CursorManager::Move);
    // The manager goes on using the layer 2 seen at registration. If it read the new 9, this
    // object would beat the gear at 3 and the next check would show the move cursor.
    move->setLayer(9);
    EXPECT_EQ(cursorAt(50, 50), "gear_cursor");
    // The pointer is truncated toward zero: 100.6 lies on the right edge of the objects.
    EXPECT_EQ(cursorAt(100.6f, 50), "gear_cursor");
    // 101.2 is cut to 101, one past the right edge at 100, whereas 100.6 above is cut to 100 and
    // still hits.
    EXPECT_EQ(cursorAt(101.2f, 50), "default_cursor");

    // The gear was never registered with this kind, so nothing goes; the next call takes one of
    // its two entries and leaves the other deciding.
    cursors->removeObject(gear, CursorManager::Move);
    cursors->removeObject(gear, CursorManager::Gear);
    EXPECT_TRUE(cursors->hasObject(gear, CursorManager::Gear));
    EXPECT_EQ(cursorAt(50, 50), "gear_cursor");
    cursors->removeObject(gear, CursorManager::Gear);
    EXPECT_FALSE(cursors->hasObject(gear, CursorManager::Gear));
    EXPECT_EQ(cursorAt(50, 50), "move_cursor");

    // A kind outside 0 to 5 keeps whatever cursor shows.
    auto* odd = make<Blank>("odd", {0, 0, 100, 100}, 5);
    // At layer 5 this object lies above the move object at 2, so it is the one asked first.
    cursors->addObject(odd, 6);
    EXPECT_EQ(cursorAt(50, 50), "move_cursor");
    // An object deleted while registered is passed over.
    delete odd;
    EXPECT_EQ(cursorAt(60, 60), "move_cursor");
}

TEST_F(CursorManagerTest, UnclickableDisabledAndBlockedObjectsLeaveTheCursorBelowOrTheDefault)
{
    // The record has to exist before the handler is built, since the handler sets the door up from
    // it, here as locked.
    profile->recordDoor("test_door", false);
    auto* door = make<Door>("test_door", {100, 100, 200, 200}, 0, nullptr, "door");
    auto* popup = make<PopupItem>("test_popup", {150, 150, 100, 100}, 1);
    doors = std::make_unique<DoorHandler>(profile, QList<Door*>{door}, cursors.get());
    popups = std::make_unique<PopupItemHandler>("level_1_1", profile, QList<PopupItem*>{popup},
                                                cursors.get());

    // The point lies in both objects, the door covering 100 to 300 and the popup 150 to 250. The
    // popup wins with layer 1 over 0, and each step below takes away what decided before.
    EXPECT_EQ(cursorAt(200, 200), "magnify_cursor");
    popup->setClickable(false);
    EXPECT_EQ(cursorAt(200, 200), "move_cursor_locked");
    door->setClickable(false);
    EXPECT_EQ(cursorAt(200, 200), "default_cursor");
    door->setClickable(true);
    // The door is clickable again here, so being disabled is enough by itself to pass it over.
    door->setEnabled(false);
    EXPECT_EQ(cursorAt(200, 200), "default_cursor");
    door->setEnabled(true);
    // Opening the door exchanges its locked registration for the open one, which changes the
    // cursor without registering anything by hand.
    doors->doorOpened("test_door");
    EXPECT_EQ(cursorAt(200, 200), "move_cursor");
    cursors->setBlocked(true);
    EXPECT_EQ(cursorAt(200, 200), "default_cursor");
    // Blocking only suspends the choice: the registrations survive it, and the door decides again
    // at once.
    cursors->setBlocked(false);
    EXPECT_EQ(cursorAt(200, 200), "move_cursor");
}

TEST_F(CursorManagerTest, AHeldUseItemIsCentredOnAllEightCursorsUntilCleared)
{
    MountedPack sprites(useItemSpriteFiles());
    ASSERT_TRUE(sprites.isMounted());
    SpriteManager::loadSpriteFile("test_cursor/sprites.xml", true);
    UseItemInfo* gem = GameData::useItem("gem");
    ASSERT_NE(gem, nullptr);
    // The item gets the test sprite so that the size, and with it the expected offset, is known.
    gem->setSprite("test_use_item_64x48");
    const int* changed = countUseItemChanges();

    cursors->setUseItem("gem");
    EXPECT_EQ(cursors->getUseItem(), gem);
    const Sprite* sprite = cursors->getUseItemSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getWidth(), 64);
    EXPECT_EQ(sprite->getHeight(), 48);
    EXPECT_TRUE(sprite->isVisible());
    // The offset is minus half the size, -64 / 2 = -32 and -48 / 2 = -24, which puts the middle of
    // the sprite on the cursor's position.
    expectAttached(sprite, Float2{-32, -24});
    EXPECT_EQ(*changed, 1);

    cursors->clearUseItem();
    EXPECT_EQ(cursors->getUseItem(), nullptr);
    EXPECT_EQ(cursors->getUseItemSprite(), nullptr);
    expectAttached(nullptr, Float2{0, 0});
    EXPECT_EQ(*changed, 2);
}

TEST_F(CursorManagerTest, AUseItemUnknownToTheContentIsNoItem)
{
    const int* changed = countUseItemChanges();
    // A known item is held first, so the unknown id has to drop it rather than leave it in place.
    // The two changes counted at the end are taking the hammer and losing it.
    cursors->setUseItem("hammer");
    ASSERT_NE(cursors->getUseItem(), nullptr);
    cursors->setUseItem("no_such_use_item");
    EXPECT_EQ(cursors->getUseItem(), nullptr);
    EXPECT_EQ(cursors->getUseItemSprite(), nullptr);
    expectAttached(nullptr, Float2{0, 0});
    EXPECT_EQ(*changed, 2);
}

TEST_F(CursorManagerTest, WithTheGamesCursorsOffTheSystemArrowShowsAndTheItemStaysAttached)
{
    OptionsStore::setCustomCursorEnabled(false);
    auto* gear = make<Blank>("gear", {0, 0, 100, 100});
    cursors->addObject(gear, CursorManager::Gear);
    cursors->setUseItem("hammer");
    // One point lies on the gear object and one on nothing; with the option off both must give the
    // same cursor.
    for (const QPointF& point : {QPointF(50, 50), QPointF(500, 500)}) {
        EXPECT_EQ(cursorAt(float(point.x()), float(point.y())), "blank_cursor");
        EXPECT_EQ(renderWindow()->cursor().shape(), Qt::ArrowCursor);
    }
    ASSERT_NE(cursors->getUseItemSprite(), nullptr);
    EXPECT_EQ(Mage::findCursor("blank_cursor")->attachedSprite(), cursors->getUseItemSprite());
}

TEST_F(CursorManagerTest, DeletedItLeavesTheDefaultCursorWithNothingAttached)
{
    auto* gear = make<Blank>("gear", {0, 0, 100, 100});
    cursors->addObject(gear, CursorManager::Gear);
    cursors->setUseItem("hammer");
    // Showing the gear cursor first proves that the default cursor seen afterwards comes from
    // deleting the manager.
    ASSERT_EQ(cursorAt(50, 50), "gear_cursor");
    // The manager goes while an object is still registered and an item still held. The named
    // cursors outlive it, so a sprite left attached would stay on them.
    cursors.reset();
    ASSERT_NE(Mage::currentCursor(), nullptr);
    EXPECT_EQ(Mage::currentCursor()->name(), "default_cursor");
    expectAttached(nullptr, Float2{0, 0});
}
