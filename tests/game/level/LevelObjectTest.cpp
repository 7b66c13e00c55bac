// The level objects under real input through the GUI manager and drawn on the software device:
// which presses they report and which they let through, what they draw, the door's hover,
// glow and locked sound, and the popup item's glow.
#include "LevelObjectFixture.h"

#include "engine/audio/SoundManager.h"
#include "engine/gui/ToolTip.h"
#include "game/level/Barrel.h"
#include "game/level/Blank.h"
#include "game/level/Difference.h"
#include "game/level/Door.h"
#include "game/level/Item.h"
#include "game/level/PlaceItem.h"
#include "game/level/PopupItem.h"
#include "game/level/TakeItem.h"
#include "support/OpenALOutput.h"
#include "support/SoundFiles.h"

#include <functional>
#include <memory>

namespace {

using namespace levelobjects;

// Logs each emission of the pressed signal as "id:name" when it carries the object itself.
template <typename T, typename Arg>
void recordSignal(LevelObject* object, void (T::*signal)(Arg*), const char* name, QStringList* log)
{
    // The cast picks out the kinds that have this signal. For an object of another class it gives
    // null and nothing is connected, so the caller can try each signal on whatever object it
    // holds.
    auto* typed = qobject_cast<T*>(object);
    if (!typed)
        return;
    // The connection has no context object, so it lasts until the sender is destroyed. The lambda
    // keeps the bare log pointer, so the log has to outlive the last press on the object.
    QObject::connect(typed, signal, [typed, name, log](Arg* sender) {
        log->append(sender == typed ? typed->getId() + ":" + name : QString("wrong sender"));
    });
}

// Logs every pressed signal that the object has.
void recordPresses(LevelObject* object, QStringList* log)
{
    // Every kind is tried, not just the one expected. A press that set off a second signal, say
    // that of a base class, would add an entry and break the exact list that a test compares.
    recordSignal(object, &Item::itemPressed, "itemPressed", log);
    recordSignal(object, &TakeItem::takeItemPressed, "takeItemPressed", log);
    recordSignal(object, &PlaceItem::placeItemPressed, "placeItemPressed", log);
    recordSignal(object, &Barrel::barrelPressed, "barrelPressed", log);
    recordSignal(object, &Difference::differencePressed, "differencePressed", log);
    recordSignal(object, &PopupItem::popupItemPressed, "popupItemPressed", log);
    recordSignal(object, &Door::doorPressed, "doorPressed", log);
}

// Each state is clicked twice, so a press that used the object up or changed its state would show
// as one report instead of two. The reports and the presses that reach the widget below are both
// checked, because a press has to end in exactly one of the two places.
TEST_F(LevelObjectTest, EachKindReportsAPressOnlyInTheStatesThatCountAndLetsTheOthersThrough)
{
    // Each case makes one object at the place clicked, in the state to test.
    const struct
    {
        const char* state;
        // Making the object is put off until the loop reaches its case. Built together in the
        // table, all the objects would lie over each other at the place clicked.
        std::function<LevelObject*()> make;
        const char* signal;  // empty: the press goes on to the widget below
    } cases[] = {
        {"clickable item", [&] { return make<Item>("o", "one"); }, "itemPressed"},
        {"unclickable item", [&] { auto* o = make<Item>("o", "one"); o->setClickable(false); return o; }, ""},
        {"found item", [&] { auto* o = make<Item>("o", "one"); o->setFound(true); return o; }, ""},
        {"take item", [&] { return make<TakeItem>("o", "one"); }, "takeItemPressed"},
        {"taken item", [&] { auto* o = make<TakeItem>("o", "one"); o->setFound(true); return o; }, ""},
        {"unclickable take item", [&] { auto* o = make<TakeItem>("o", "one"); o->setClickable(false); return o; }, ""},
        {"place item", [&] { return make<PlaceItem>("o", "one"); }, "placeItemPressed"},
        {"placed item", [&] { auto* o = make<PlaceItem>("o", "one"); o->setPlaced(true); return o; }, ""},
        {"unclickable place item", [&] { auto* o = make<PlaceItem>("o", "one"); o->setClickable(false); return o; }, ""},
        {"whole barrel", [&] { return make<Barrel>("o", "two"); }, "barrelPressed"},
        {"smashed barrel", [&] { auto* o = make<Barrel>("o", "two"); o->setSmashed(true); return o; }, ""},
        {"unclickable barrel", [&] { auto* o = make<Barrel>("o", "two"); o->setClickable(false); return o; }, ""},
        {"difference", [&] { return make<Difference>("o", "two"); }, "differencePressed"},
        {"found difference, twin not found", [&] {
             // A found difference still counts presses while its twin is not found. The twin is a
             // child of the widget below, so the clean-up of the case deletes it too, and it is
             // moved to (200, 200) to keep it away from the click.
             auto* o = make<Difference>("o", "two");
             auto* twin = new Difference("twin", 0, below);
             twin->setPosition(200, 200);
             o->setTwin(twin);
             o->setFound(true);
             return o;
         }, "differencePressed"},
        {"found difference, twin found", [&] {
             auto* o = make<Difference>("o", "two");
             auto* twin = new Difference("twin", 0, below);
             twin->setPosition(200, 200);
             twin->setFound(true);
             o->setTwin(twin);
             o->setFound(true);
             return o;
         }, ""},
        {"unclickable difference", [&] { auto* o = make<Difference>("o", "two"); o->setClickable(false); return o; }, ""},
        {"popup item", [&] { return make<PopupItem>("o", "one"); }, "popupItemPressed"},
        {"unclickable popup item", [&] { auto* o = make<PopupItem>("o", "one"); o->setClickable(false); return o; }, ""},
        {"open unclickable door", [&] {
             // For a door the open state decides and not the clickable flag: open and unclickable
             // reports, while locked and clickable, the next case, lets the press through.
             auto* o = make<Door>("o", "door");
             o->setOpen(true);
             o->setClickable(false);
             return o;
         }, "doorPressed"},
        {"locked clickable door", [&] { return make<Door>("o", "door"); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The fixture's log is shared by all the cases, so it starts empty for each one.
        log.clear();
        LevelObject* object = c.make();
        QStringList presses;
        recordPresses(object, &presses);
        clickObject();
        clickObject();
        const QString signal = c.signal;
        // Two clicks give two equal entries, for example "o:itemPressed" twice, or none at all
        // when the case names no signal.
        EXPECT_EQ(presses, signal.isEmpty() ? QStringList() : QStringList({"o:" + signal, "o:" + signal}));
        EXPECT_EQ(pressesBelow(), signal.isEmpty() ? 2 : 0);
        // The list is held in a local before anything is deleted, since a dying child may leave
        // its parent's own list. Deleting here, inside the loop body, also ends the connections
        // while the presses list they write to still exists.
        const QVector<Widget*> children = below->getChildren();
        qDeleteAll(children);
    }
}

TEST_F(LevelObjectTest, LoadedItemWithoutClickableLetsPressesThrough)
{
    auto* item = load<Item>("item_plain");
    ASSERT_NE(item, nullptr);
    // An item loaded without the attribute starts unclickable, the opposite of one made in code,
    // which starts clickable.
    EXPECT_FALSE(item->isClickable());
    EXPECT_FALSE(item->getSwallowEvents());
    QStringList presses;
    recordPresses(item, &presses);
    clickObject();
    EXPECT_TRUE(presses.isEmpty());
    EXPECT_EQ(pressesBelow(), 1);
}

TEST_F(LevelObjectTest, ClickableItemReportsEveryPressUntilFoundThenPassesThemAndIsNotDrawn)
{
    auto* item = load<Item>("item_clickable");
    ASSERT_NE(item, nullptr);
    QStringList presses;
    recordPresses(item, &presses);
    EXPECT_EQ(shownColour(), red);
    clickObject();
    clickObject();
    EXPECT_EQ(presses, QStringList({"item_clickable:itemPressed", "item_clickable:itemPressed"}));
    EXPECT_EQ(pressesBelow(), 0);
    EXPECT_FALSE(item->isFound()) << "a press leaves the found flag to the handler";

    // The third click shows the change: the reports stay at two and the widget below gets its
    // first press. The black pixel tells that the item has gone from the picture as well.
    item->setFound(true);
    clickObject();
    EXPECT_EQ(presses.size(), 2);
    EXPECT_EQ(pressesBelow(), 1);
    EXPECT_EQ(shownColour(), black);
}

TEST_F(LevelObjectTest, ObjectMadeInCodeStartsClickableSwallowingAtCursorLayerZero)
{
    // The objects have no parent widget, so the unique pointers own them and delete them at the
    // end of the test.
    const std::unique_ptr<LevelObject> objects[] = {
        std::make_unique<Blank>("o", 0, nullptr),      std::make_unique<Item>("o", 0, nullptr),
        std::make_unique<TakeItem>("o", 0, nullptr),   std::make_unique<PlaceItem>("o", 0, nullptr),
        std::make_unique<Barrel>("o", 0, nullptr),     std::make_unique<Difference>("o", 0, nullptr),
        std::make_unique<PopupItem>("o", 0, nullptr),  std::make_unique<Door>("o", 0, nullptr),
    };
    for (const auto& object : objects) {
        SCOPED_TRACE(object->metaObject()->className());
        EXPECT_TRUE(object->isClickable());
        EXPECT_TRUE(object->getSwallowEvents());
        EXPECT_EQ(object->getLayer(), 0);
    }
}

TEST_F(LevelObjectTest, SetClickableEmitsOnEveryCallAndSetsSwallowEvents)
{
    auto* item = make<Item>("o", "one");
    int changes = 0;
    // The lambda takes no arguments, so it counts emissions whatever the signal carries.
    QObject::connect(item, &LevelObject::clickabilityChanged, [&changes] { ++changes; });
    // The item is clickable from the start, so this call changes nothing and still has to emit.
    // The two calls with false that follow bring the count to 3, though only the first of them
    // changes the flag.
    item->setClickable(true);
    EXPECT_EQ(changes, 1) << "the same value emits too";
    item->setClickable(false);
    item->setClickable(false);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(item->getSwallowEvents());
    item->setClickable(true);
    EXPECT_TRUE(item->getSwallowEvents());
}

TEST_F(LevelObjectTest, PlaceItemShowsOncePlacedAndBarrelAndDifferenceShowTheFrameOfTheirState)
{
    auto* place = make<PlaceItem>("p", "one");
    EXPECT_EQ(shownColour(), black);
    place->setPlaced(true);
    EXPECT_EQ(shownColour(), red);
    // Each object is deleted before the next is made at the same place, so the colour read there
    // belongs to one object alone.
    delete place;

    auto* barrel = make<Barrel>("b", "two");
    EXPECT_EQ(shownColour(), red);
    barrel->setSmashed(true);
    // A barrel tells its smashed state through isPlaced(), and setSmashed() works both ways: true
    // selects frame 1 (blue), false goes back to frame 0 (red).
    EXPECT_TRUE(barrel->isPlaced());
    EXPECT_EQ(barrel->getSprite()->getCurrentFrame(), 1u);
    EXPECT_EQ(shownColour(), blue) << "a smashed barrel is drawn";
    barrel->setSmashed(false);
    EXPECT_FALSE(barrel->isPlaced());
    EXPECT_EQ(shownColour(), red);
    delete barrel;

    auto* difference = make<Difference>("d", "two");
    // This difference has no twin. The frame follows its own found flag, so it turns blue without
    // one.
    difference->setFound(true);
    EXPECT_EQ(shownColour(), blue);
    difference->setFound(false);
    EXPECT_EQ(shownColour(), red);
}

TEST_F(LevelObjectTest, DoorReportsEnteringWithItsExitAndStateAndLeavingWithNothing)
{
    // No tool tip: hovering and the door's update get on without one.
    auto* door = make<Door>("d", "door");
    door->setExitLevelId("level_2");
    door->setOpen(true);
    QStringList crossings;
    QObject::connect(door, &Door::mouseEnteredDoor, [&](const QString& level, bool open) {
        crossings << QString("entered %1 %2").arg(level).arg(open);
    });
    QObject::connect(door, &Door::mouseExitedDoor, [&](const QString& level, bool open) {
        crossings << QString("exited %1 %2").arg(level).arg(open);
    });
    moveTo(15, 15);
    // The pointer is moved first and the GUI updated after it, and only then is the hover read.
    GUIManager::update(0.01f);
    EXPECT_TRUE(door->isHovered());
    moveTo(100, 100);
    GUIManager::update(0.01f);
    EXPECT_FALSE(door->isHovered());
    // Leaving sends an empty level id and false although the door is still open with an exit set.
    // The empty id leaves two spaces in "exited  0", and arg() writes the flags as 1 and 0.
    EXPECT_EQ(crossings, QStringList({"entered level_2 1", "exited  0"}));
}

// The sprite "door" has four frames, told apart by colour: 0 locked (red), 1 open (green), 2 the
// glow of the locked door (blue) and 3 the glow of the open one (white).
TEST_F(LevelObjectTest, DoorDrawsItsGlowOverItsSpriteInTheFramesOfItsState)
{
    auto* door = make<Door>("d", "door");
    ASSERT_NE(door->getGlowSprite(), nullptr);
    EXPECT_EQ(door->getSprite()->getCurrentFrame(), 0u);
    EXPECT_EQ(door->getGlowSprite()->getCurrentFrame(), 2u);
    EXPECT_TRUE(door->getGlowSprite()->isVisible());
    // The glow sprite is visible from the start but fully transparent, so it is the alpha that
    // hides it.
    EXPECT_EQ(door->getGlowSprite()->getAlpha(), 0.0f);
    EXPECT_EQ(shownColour(), red) << "locked, no glow";

    moveTo(15, 15);
    GUIManager::update(0.01f);
    // The pointer is over the door, so the value 0.3 gives full alpha and the glow's colour covers
    // the sprite's completely.
    door->setGlow(0.3f);
    EXPECT_EQ(shownColour(), blue) << "the full glow of a locked door over it";
    // Opening the door moves both sprites to their open frames and leaves the alpha of the glow
    // alone, so white shows without another call of setGlow().
    door->setOpen(true);
    EXPECT_EQ(door->getSprite()->getCurrentFrame(), 1u);
    EXPECT_EQ(shownColour(), white) << "the full glow of an open door";

    moveTo(100, 100);
    GUIManager::update(0.01f);
    // Moving away does not stand in for this call: the test sets the glow anew once the hover has
    // ended, and 0 then uncovers the sprite.
    door->setGlow(0.0f);
    EXPECT_EQ(shownColour(), green) << "open, no glow";

    // A new sprite keeps its own first frame; its glow takes the frame of the open door.
    door->setSprite(new Sprite("door"));
    // The door is still open, yet the new sprite stands at frame 0, the locked picture, until
    // something sets its frame. The glow sprite is fetched again, as the one read earlier may have
    // been replaced.
    EXPECT_EQ(door->getSprite()->getCurrentFrame(), 0u);
    EXPECT_EQ(door->getGlowSprite()->getCurrentFrame(), 3u);
}

TEST_F(LevelObjectTest, DoorGlowIsFullWhileHoveredElseAQuarterUntilFullGlowIsSet)
{
    const struct
    {
        bool hovered;
        bool fullGlow;
        // The alpha expected for a glow value of 0.4: 1 when hovered, 0.4 * 0.25 = 0.1 when not,
        // and the plain 0.4 once full glow is set.
        float alpha;
    } cases[] = {
        {true, false, 1.0f}, {true, true, 1.0f}, {false, false, 0.1f}, {false, true, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hovered " << c.hovered << ", full glow " << c.fullGlow);
        // Each case has a door of its own, so a full glow set in one does not reach the next.
        auto* door = make<Door>("d", "door");
        if (c.fullGlow)
            door->setFullGlow();
        moveTo(c.hovered ? 15 : 100, c.hovered ? 15 : 100);
        GUIManager::update(0.01f);
        door->setGlow(0.4f);
        const Float4 colour = *door->getGlowSprite()->getColor();
        EXPECT_FLOAT_EQ(colour.w, c.alpha);
        // The inner parentheses keep the commas of the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Float3{colour.x, colour.y, colour.z}), (Float3{1, 1, 1})) << "the colour stays";
        delete door;
    }
}

TEST_F(LevelObjectTest, LoadedDoorShowsItsToolTipAtThePointerWhileHovered)
{
    auto* door = load<Door>("door");
    ASSERT_NE(door, nullptr);
    auto* tip = qobject_cast<ToolTip*>(door->getToolTip());
    ASSERT_NE(tip, nullptr);
    // The two coordinates differ, so a tool tip placed with x and y swapped would fail the
    // position check.
    moveTo(15, 16);
    GUIManager::update(0.01f);
    EXPECT_TRUE(door->isHovered());
    EXPECT_TRUE(tip->isActive());
    EXPECT_EQ(tip->getPosition(), (Float2{15, 16}));

    moveTo(100, 100);
    GUIManager::update(0.01f);
    EXPECT_FALSE(tip->isActive());
}

TEST_F(LevelObjectTest, PopupItemGlowsWithTheValueAndFullyWhileHovered)
{
    auto* popup = make<PopupItem>("p", "one");
    EXPECT_EQ(popup->getSprite()->getAlpha(), 0.0f) << "a new sprite starts without glow";
    // Unlike the door, the popup item takes the value as it is: 0.3 gives an alpha of 0.3 and not
    // a quarter of it.
    popup->setGlow(0.3f);
    EXPECT_FLOAT_EQ(popup->getSprite()->getAlpha(), 0.3f);

    moveTo(15, 15);
    GUIManager::update(0.01f);
    EXPECT_TRUE(popup->isHovered());
    popup->setGlow(0.3f);
    EXPECT_EQ(popup->getSprite()->getAlpha(), 1.0f);

    // Here the object moves and the pointer stays at (15, 15). Calling updateHovered() directly
    // repeats the hover test without a pass of the GUI manager.
    popup->setPosition(200, 200);
    popup->updateHovered();
    EXPECT_FALSE(popup->isHovered()) << "the hover test follows the object's place";
    popup->setGlow(0.3f);
    EXPECT_FLOAT_EQ(popup->getSprite()->getAlpha(), 0.3f);
    EXPECT_EQ((Float3{popup->getSprite()->getColor()->x, popup->getSprite()->getColor()->y,
                      popup->getSprite()->getColor()->z}),
              (Float3{1, 1, 1}));
}

// A sound manager on OpenAL's null device with the effect "locked_door" (ten seconds of
// silence, so that it still plays when counted) from a second pack.
class DoorSoundTest : public LevelObjectTest
{
protected:
    // The order matters: the null device is chosen before the sound manager opens one, the pack is
    // mounted before its files are read, and the effect is declared before the cache that names it
    // is loaded. A failed ASSERT here makes GoogleTest skip the test body but still run
    // TearDown().
    void SetUp() override
    {
        LevelObjectTest::SetUp();
        useOpenALNullDevice();
        sounds = std::make_unique<MountedPack>(QMap<QString, QByteArray>{
            {"xml/sounds.xml", R"(<doc><sound_effect id="locked_door" file_name="sounds/locked.ogg"/></doc>)"},
            {"xml/sound_cache.xml", R"(<doc><cache id="doors"><sound_effect id="locked_door"/></cache></doc>)"},
            {"sounds/locked.ogg", silenceOgg(10.0f)},
        });
        ASSERT_TRUE(sounds->isMounted());
        SoundManager::init(false, 8, 1, true);
        ASSERT_TRUE(SoundManager::isInitialised()) << "OpenAL's null device did not open";
        SoundManager::loadSoundInfos("xml/sounds.xml");
        SoundManager::loadSoundCaches("xml/sound_cache.xml");
        SoundManager::loadSoundCache("doors");
    }

    void TearDown() override
    {
        // The set-up is undone in reverse: the sound manager goes while the pack with its files is
        // still mounted, and the base fixture comes last.
        SoundManager::shutdown();
        sounds.reset();
        LevelObjectTest::TearDown();
    }

    // How many effects were playing: each one stopped now reports its stop.
    static int stopPlayingEffects()
    {
        int stopped = 0;
        // The lambda writes to a local variable, so the connection must be cut before the function
        // returns. A later stop would otherwise write to a variable that is gone.
        const QMetaObject::Connection counting = QObject::connect(
            SoundManager::instance(), &SoundManager::soundEffectStopped, [&stopped] { ++stopped; });
        SoundManager::stopAllSoundEffects();
        QObject::disconnect(counting);
        return stopped;
    }

    std::unique_ptr<MountedPack> sounds;
};

TEST_F(DoorSoundTest, LockedDoorPlaysItsSoundOnEveryPressClickableOrNotAndAnOpenOneIsSilent)
{
    auto* door = make<Door>("d", "door");
    QStringList presses;
    recordPresses(door, &presses);
    for (const bool clickable : {true, false}) {
        SCOPED_TRACE(clickable ? "clickable" : "unclickable");
        door->setClickable(clickable);
        clickObject();
        clickObject();
        // Two presses leave two overlapping effects, so a second press neither restarts nor drops
        // the first. Counting also stops them, so the next round starts from silence.
        EXPECT_EQ(stopPlayingEffects(), 2);
    }
    EXPECT_TRUE(presses.isEmpty());

    door->setOpen(true);
    // An open door reports even when unclickable, so the silence checked below comes from a press
    // that did arrive.
    door->setClickable(false);
    clickObject();
    EXPECT_EQ(stopPlayingEffects(), 0);
    EXPECT_EQ(presses, QStringList({"d:doorPressed"}));
}

} // namespace
