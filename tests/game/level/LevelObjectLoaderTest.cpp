// The level-object loaders on the scene's widget file: the attributes of every kind with their
// defaults and inheritance, the sprite colour, and the registration of the eight loaders.
#include "LevelObjectFixture.h"

#include "engine/gui/PanelLoader.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/WidgetDefinition.h"
#include "game/level/Door.h"
#include "game/level/Item.h"
#include "game/level/ItemLoader.h"
#include "game/level/LevelObjectLoader.h"
#include "game/level/PlaceItem.h"
#include "game/level/PopupItem.h"
#include "game/level/TakeItem.h"

#include <memory>

namespace {

using namespace levelobjects;

// The string of the door's tool-tip label, or "no tip".
QString toolTipString(const Door* door)
{
    // A door may have no tool tip, and the tip may lack a static label of that id; both end as "no
    // tip" instead of a null access.
    Widget* tip = door->getToolTip();
    auto* label = tip ? qobject_cast<StaticLabel*>(tip->findWidget("door_tip_label")) : nullptr;
    return label ? "tip " + label->getString() : QString("no tip");
}

// What a loaded object holds, in one line: its class as the meta-object system names it, the
// clickable and swallow-events flags, the cursor layer, then the attributes of its kind.
QString describe(const Widget* widget)
{
    // The cast also gives null for a null widget, so an object that failed to load shows up as a
    // readable mismatch and not as a crash.
    auto* object = qobject_cast<const LevelObject*>(widget);
    if (!object)
        return "not a level object";
    // The class name is that of the nearest class with a meta-object of its own, which is why a
    // blank reads as LevelObject in the expected texts.
    QStringList parts{object->metaObject()->className(),
                      object->isClickable() ? "clickable" : "unclickable",
                      object->getSwallowEvents() ? "swallowing" : "passing",
                      QString("layer %1").arg(object->getLayer())};
    // The casts are separate tests, not alternatives, because one object can pass several: a
    // TakeItem is also an Item and gets its category first, then its use item. A Barrel passes the
    // PlaceItem cast and is described by that part.
    if (auto* item = qobject_cast<const Item*>(object))
        parts << "category " + item->getCategoryId();
    if (auto* take = qobject_cast<const TakeItem*>(object))
        parts << "use " + take->getUseItemId();
    if (auto* place = qobject_cast<const PlaceItem*>(object))
        parts << "use " + place->getUseItemId() << (place->isPlaced() ? "placed" : "not placed");
    if (auto* popup = qobject_cast<const PopupItem*>(object))
        parts << "background " + popup->getBackgroundId();
    if (auto* door = qobject_cast<const Door*>(object))
        parts << "exit " + door->getExitLevelId()
              << (door->isLevelCompleteRequirement() ? "required" : "not required")
              << (door->isOpen() ? "open" : "locked") << toolTipString(door);
    return parts.join(", ");
}

void expectColour(const Float4& actual, const Float4& expected)
{
    // Compared with a tolerance because the components come from float divisions such as 51 / 255.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6) << "component " << i;
}

// The expected texts also show inheritance: take gets layer 3 and category cups from
// item_clickable, which gets its sprite from item_plain. Door_tipless shows the defaults of a
// door, an exit of missing_data and a required level. It names no tool tip, so its tip string has
// no label to go to.
TEST_F(LevelObjectTest, LoadersReadTheAttributesOfEachKindWithTheirDefaults)
{
    const struct
    {
        const char* id;
        const char* loaded;
    } cases[] = {
        {"item_plain", "Item, unclickable, passing, layer 0, category "},
        {"item_clickable", "Item, clickable, swallowing, layer 3, category cups"},
        {"take", "TakeItem, clickable, swallowing, layer 3, category cups, use key"},
        // "yes" is no bool, and clickable overrides swallow_events either way.
        {"place", "PlaceItem, unclickable, passing, layer 0, use key, not placed"},
        {"barrel", "Barrel, clickable, swallowing, layer 0, use hammer, not placed"},
        {"difference", "Difference, unclickable, passing, layer -2"},
        {"popup", "PopupItem, clickable, swallowing, layer 0, background level_1_background_popup_chest"},
        {"blank", "LevelObject, clickable, swallowing, layer 0"},
        // The attribute open is left to the player's records.
        {"door", "Door, clickable, swallowing, layer 0, exit level_2, not required, locked, tip door_to_cellar"},
        {"door_bare", "Door, unclickable, passing, layer 0, exit missing_data, required, locked, tip missing_data"},
        {"door_tipless", "Door, unclickable, passing, layer 0, exit missing_data, required, locked, no tip"},
    };
    // Each description is compared as a whole, so an attribute that changes by accident fails the
    // case too.
    for (const auto& c : cases)
        EXPECT_EQ(describe(load(c.id)), c.loaded) << c.id;
}

TEST_F(LevelObjectTest, LoaderRunsThePanelLoadingUnderTheParentInTheLayer)
{
    // Calls the manager directly, so the test sees the widget before any cast or activation by the
    // fixture.
    Widget* item = GUIManager::createWidget("item_plain", below, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getId(), "item_plain");
    EXPECT_EQ(item->getParent(), below);
    EXPECT_EQ(item->getPosition(), (Float2{10, 10}));
    EXPECT_EQ(item->getSize(), (Float2{10, 10})) << "the sprite sizes the object";
    ASSERT_NE(static_cast<Item*>(item)->getSprite(), nullptr);
    EXPECT_EQ(static_cast<Item*>(item)->getSprite()->getName(), "one");

    // Without a parent the door becomes a top-level widget, listed after the one below it. The
    // item is missing from that list because it is a child.
    Widget* top = GUIManager::createWidget("door", nullptr, 7);
    EXPECT_EQ(GUIManager::getTopLevelWidgets(), (QList<Widget*>{below, top}));
}

// For "(300, -5, 51, 255)" the division gives about 1.18, -0.02, 0.2 and 1, and clamping turns the
// first two into 1 and 0. A text with only three numbers leaves the sprite white, just as a
// definition without a colour does.
TEST_F(LevelObjectTest, ColourGoesToTheSpriteDividedBy255AndClamped)
{
    const struct
    {
        const char* colour;
        Float4 expected;
    } cases[] = {
        {"(255, 0, 0, 128)", {1, 0, 0, 128 / 255.0f}},
        {"(300, -5, 51, 255)", {1, 0, 0.2f, 1}},
        {"(1, 2, 3)", {1, 1, 1, 1}},
        {nullptr, {1, 1, 1, 1}},
    };
    // Used without the manager, so that each case can pass a definition built in code.
    ItemLoader loader("Item");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour ? c.colour : "no colour");
        WidgetDefinition def("coloured", "Item", "");
        def.setAttribute("sprite", "one");
        if (c.colour)
            def.setAttribute("colour", c.colour);
        // Owned by the loop body, so each item is deleted before the next case makes its own.
        const std::unique_ptr<Widget> item(loader.create(&def, 0, below));
        ASSERT_NE(static_cast<Item*>(item.get())->getSprite(), nullptr);
        expectColour(*static_cast<Item*>(item.get())->getSprite()->getColor(), c.expected);
    }
}

TEST_F(LevelObjectTest, DoorColourReachesItsOwnSpriteButNotItsGlow)
{
    auto* door = load<Door>("door");
    ASSERT_NE(door, nullptr);
    // The definition's "(0, 255, 0, 255)" becomes 0, 1, 0, 1 on the door's sprite. The glow is a
    // second sprite that keeps its white with alpha 0; a colour applied there too would make it
    // visible.
    expectColour(*door->getSprite()->getColor(), Float4{0, 1, 0, 1});
    expectColour(*door->getGlowSprite()->getColor(), Float4{1, 1, 1, 0});
}

TEST_F(LevelObjectTest, ObjectWithoutSpriteSkipsTheColour)
{
    // No sprite attribute is set, so the object has nothing to take the colour. The loader must
    // get past that and still read clickable and the category, as the description at the end
    // checks.
    WidgetDefinition def("bare", "Item", "");
    def.setAttribute("colour", "(255, 0, 0, 128)");
    def.setAttribute("clickable", "true");
    def.setAttribute("category_id", "cups");
    const std::unique_ptr<Widget> widget(ItemLoader("Item").create(&def, 0, below));
    auto* item = qobject_cast<Item*>(widget.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSprite(), nullptr);
    EXPECT_EQ(describe(item), "Item, clickable, swallowing, layer 0, category cups");
}

TEST_F(LevelObjectTest, BaseLoaderMakesNothingAndIsNotRegistered)
{
    WidgetDefinition def("base", "LevelObject", "");
    def.setAttribute("sprite", "one");
    // The base loader has no object of its own to make. It must return null and also leave no
    // half-made child under the parent.
    EXPECT_EQ(LevelObjectLoader("LevelObject").create(&def, 0, below), nullptr);
    EXPECT_TRUE(below->getChildren().isEmpty());
    EXPECT_FALSE(GUIManager::hasLoader("LevelObject"));
}

TEST_F(LevelObjectTest, EightLoadersAreRegisteredUnderTheirNamesAndAnEarlierLoaderOfANameStays)
{
    const char* const names[] = {"Door", "Item", "TakeItem", "PlaceItem",
                                 "PopupItem", "Blank", "Difference", "Barrel"};
    for (const char* name : names)
        EXPECT_TRUE(GUIManager::hasLoader(name)) << name;

    // A second registration and one without a manager delete the loaders nobody takes.
    registerLevelObjectLoaders();
    // From here until the next create there is no manager, so the registration has nowhere to put
    // its loaders, and the query must answer false.
    GUIManager::destroy();
    registerLevelObjectLoaders();
    EXPECT_FALSE(GUIManager::hasLoader("Door"));

    GUIManager::create();
    // Has to come before the registration: the first loader of a name wins, so Door now makes a
    // plain Panel.
    GUIManager::registerLoader(new PanelLoader("Door"));
    registerLevelObjectLoaders();
    // The definitions are loaded into the new manager before any widget is made from them.
    GUIManager::loadWidgetFile("xml/scene.xml", true);
    // The class name tells which loader built the widget. Door still uses the panel loader, while
    // Barrel, whose name was free, got its own: one taken name does not stop the others.
    EXPECT_STREQ(GUIManager::createWidget("door", nullptr, 0)->metaObject()->className(), "Panel");
    EXPECT_STREQ(GUIManager::createWidget("barrel", nullptr, 0)->metaObject()->className(), "Barrel");
}

} // namespace
