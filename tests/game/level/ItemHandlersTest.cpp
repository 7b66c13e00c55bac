// The hidden-item and take-item handlers on items built in code, with the categories of a
// content database made from a small pack and a profile whose records the test writes.
#include "support/ContentDatabase.h"
#include "support/MountedPack.h"

#include "game/content/GameData.h"
#include "game/content/ItemCategory.h"
#include "game/content/PlayerProfile.h"
#include "game/level/IngameGUI.h"
#include "game/level/ItemHandler.h"
#include "game/level/TakeItem.h"
#include "game/level/TakeItemHandler.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test adds objects to a scene, puts their records in the profile and then builds a handler,
// which reads those records in its constructor; the records must therefore be written first. A
// press goes from the object through its signal to the handler, which marks the object found,
// updates the profile, lowers the category count and emits a signal of its own. The interface is
// shared by both handlers, so the order in which they are built shows in its list.
const QString levelId = QStringLiteral("level_t");

class ItemHandlersTest : public testing::Test
{
protected:
    // Only key starts as found. Ring and cup have records that say they are still open.
    void SetUp() override
    {
        profile.recordLevel(levelId);
        profile.recordItem(levelId, "key", true);
        profile.recordItem(levelId, "ring", false);
        profile.recordItem(levelId, "cup", false);
    }

    // The scene becomes the parent of the object, so the tests hold plain pointers and do not
    // delete them.
    template <typename Object>
    Object* add(const QString& id, const QString& categoryId)
    {
        auto* object = new Object(id, 0, scene.get());
        object->setCategoryId(categoryId);
        return object;
    }

    // States 0 to 3 are written to the profile. With 4 nothing is written, which gives the case of
    // a use item without a record.
    TakeItem* addTakeItem(const QString& id, const QString& useItemId, int state)
    {
        auto* item = add<TakeItem>(id, "tools");
        item->setUseItemId(useItemId);
        if (state < 4)
            profile.recordUseItemState(useItemId, state);
        return item;
    }

    // The counts of the interface as (category id, count) pairs, in list order.
    QList<QPair<QString, int>> counts() const
    {
        QList<QPair<QString, int>> list;
        for (const IngameGUI::CategoryCount& entry : gui.getCategoryCounts())
            list.append({entry.category->id(), entry.count});
        return list;
    }

    // A left-button press on the object, as the GUI manager delivers it.
    template <typename Object>
    static void press(Object* object)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        object->mousePressEvent(&event);
    }

    // The order of the members matters: the pack must be mounted before the content database is
    // built from it. The scene comes last, so its objects are destroyed before the profile and the
    // interface.
    MountedPack pack{QMap<QString, QByteArray>{
        {"xml/categories.xml", R"(<doc><category id="curios" /><category id="valuables" />
                                  <category id="tools" /></doc>)"}}};
    ContentDatabase content;
    PlayerProfile profile{QStringLiteral("tester")};
    IngameGUI gui{nullptr, &profile, nullptr, nullptr};
    std::unique_ptr<Widget> scene = std::make_unique<Widget>("scene", 0, nullptr);
};

TEST_F(ItemHandlersTest, AnItemFoundEarlierIsNotConnectedButItsCategoryIsListedWithZero)
{
    Item* key = add<Item>("key", "curios");
    Item* ring = add<Item>("ring", "valuables");
    Item* stray = add<Item>("stray", "no_such_category");
    // The constructor marks key as found from its record and lists curios with 0. Ring is open and
    // counts 1 for valuables. The category of stray is unknown, so it gets no entry.
    ItemHandler handler(levelId, &profile, {key, ring, stray}, &gui, nullptr);
    int finds = 0;
    QObject::connect(&handler, &ItemHandler::itemFound, [&] { ++finds; });

    EXPECT_TRUE(key->isFound());
    EXPECT_FALSE(ring->isFound());
    EXPECT_EQ(counts(), (QList<QPair<QString, int>>{{"curios", 0}, {"valuables", 1}}));
    // Emitting the signal by hand goes past any check in the press handling, so no find can only
    // mean that the handler is not connected to key.
    emit key->itemPressed(key);
    EXPECT_EQ(finds, 0);
    EXPECT_EQ(counts().first().second, 0);
}

TEST_F(ItemHandlersTest, PressingAnOpenItemFindsItOnce)
{
    Item* ring = add<Item>("ring", "valuables");
    Item* cup = add<Item>("cup", "valuables");
    // Both open items share a category, so valuables starts at 2 and the press on ring leaves 1.
    ItemHandler handler(levelId, &profile, {ring, cup}, &gui, nullptr);
    QList<Item*> found;
    QObject::connect(&handler, &ItemHandler::itemFound, [&](Item* item) { found << item; });
    EXPECT_FALSE(handler.allItemsFound());

    press(ring);
    EXPECT_EQ(found, QList<Item*>{ring});
    EXPECT_TRUE(ring->isFound());
    EXPECT_TRUE(profile.itemFound(levelId, "ring"));
    EXPECT_EQ(counts(), (QList<QPair<QString, int>>{{"valuables", 1}}));

    // A second press: the found item lets it through; a signal from it reaches nothing.
    press(ring);
    emit ring->itemPressed(ring);
    EXPECT_EQ(found.size(), 1);

    // The count stops at 0 when an item is found with nothing left to count down.
    gui.decreaseCategoryCount(GameData::category("valuables"));
    // The call above took valuables from 1 to 0 while cup was still open. Finding cup must still
    // work and must not make the count -1.
    press(cup);
    EXPECT_EQ(counts(), (QList<QPair<QString, int>>{{"valuables", 0}}));
    EXPECT_TRUE(handler.allItemsFound());
}

TEST_F(ItemHandlersTest, TakeItemsAreOpenOnlyWhileTheirUseItemIsNotFound)
{
    struct Case
    {
        int state;
        bool taken;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}};
    // Each state gets its own item and use item, so a record from one case cannot affect the next.
    for (const Case& c : cases) {
        const QString useItem = "use_" + QString::number(c.state);
        TakeItem* item = addTakeItem("take_" + QString::number(c.state), useItem, c.state);
        // The handler gets no interface here and must work without one.
        TakeItemHandler handler(levelId, &profile, {item}, nullptr, nullptr);
        int takes = 0;
        QObject::connect(&handler, &TakeItemHandler::itemTaken, [&] { ++takes; });
        EXPECT_EQ(item->isFound(), c.taken) << c.state;
        EXPECT_EQ(handler.allItemsTaken(), c.taken) << c.state;
        // Only state 0 leaves the item open, so only there does the signal lead to a take. State
        // 4, without a record, counts as taken like 1 to 3.
        emit item->takeItemPressed(item);
        EXPECT_EQ(takes, c.taken ? 0 : 1) << c.state;
    }
}

TEST_F(ItemHandlersTest, TakingAnItemMakesItsUseItemTakenInactive)
{
    TakeItem* hammer = addTakeItem("hammer", "hammer", 0);
    TakeItem* gem = addTakeItem("gem", "gem", 2);
    TakeItemHandler handler(levelId, &profile, {hammer, gem}, &gui, nullptr);
    QList<TakeItem*> taken;
    QObject::connect(&handler, &TakeItemHandler::itemTaken,
                     [&](TakeItem* item) { taken << item; });
    // Gem has state 2 and counts as taken, so it adds 0 to tools; hammer adds the 1.
    EXPECT_EQ(counts(), (QList<QPair<QString, int>>{{"tools", 1}}));

    press(hammer);
    // The second press must change nothing: hammer is reported once, and its use item stays at
    // state 1.
    press(hammer);
    EXPECT_EQ(taken, QList<TakeItem*>{hammer});
    EXPECT_TRUE(hammer->isFound());
    EXPECT_EQ(profile.useItemState("hammer"), 1);
    EXPECT_EQ(counts(), (QList<QPair<QString, int>>{{"tools", 0}}));
    EXPECT_TRUE(handler.allItemsTaken());
}

TEST_F(ItemHandlersTest, TakeItemCategoriesComeAfterItemCategories)
{
    // This handler is built first and lists valuables with 1 and curios with 0, as key was found
    // earlier.
    ItemHandler items(levelId, &profile,
                      {add<Item>("ring", "valuables"), add<Item>("key", "curios")}, &gui,
                      nullptr);
    TakeItem* hammer = addTakeItem("hammer", "hammer", 0);
    // Lens has no use item set and adds nothing to the count of curios. Its category is listed
    // already and keeps its place, so only tools is appended.
    TakeItem* lens = add<TakeItem>("lens", "curios");
    TakeItemHandler takeItems(levelId, &profile, {hammer, lens}, &gui, nullptr);
    EXPECT_EQ(counts(), (QList<QPair<QString, int>>{{"valuables", 1}, {"curios", 0}, {"tools", 1}}));
}

TEST_F(ItemHandlersTest, WithoutObjectsEverythingIsDone)
{
    // With nothing left open the answer is true, and neither an empty list nor a missing interface
    // is an error.
    EXPECT_TRUE(ItemHandler(levelId, &profile, {}, nullptr, nullptr).allItemsFound());
    EXPECT_TRUE(TakeItemHandler(levelId, &profile, {}, nullptr, nullptr).allItemsTaken());
}

} // namespace
