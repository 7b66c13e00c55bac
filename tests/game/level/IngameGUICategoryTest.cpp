// The category counts of the in-level interface: how the handlers fill and count them down,
// and the shuffle that gives each level its own fixed order.
#include "game/content/ItemCategory.h"
#include "game/level/IngameGUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Each test fills an IngameGUI, built with four null pointers, and reads its category list back as
// text, so that order and counts are compared together. The fixture owns the categories because
// the list entries only point to them. The shuffle tests reseed the C random generator around the
// calls to show that neither its state changes the order nor an empty list draws from it.
class IngameGUICategoryTest : public testing::Test
{
protected:
    ItemCategory* category(const QString& id)
    {
        categories.push_back(std::make_unique<ItemCategory>(id, "", "", "", "", ""));
        return categories.back().get();
    }

    // The list as "id:count" texts, in order.
    static QStringList entries(const IngameGUI& gui)
    {
        QStringList list;
        for (const IngameGUI::CategoryCount& entry : gui.getCategoryCounts())
            list << entry.category->id() + ":" + QString::number(entry.count);
        return list;
    }

    // Declared before gui so that it is destroyed after it: the entries never outlive their
    // categories.
    std::vector<std::unique_ptr<ItemCategory>> categories;
    IngameGUI gui{nullptr, nullptr, nullptr, nullptr};
};

TEST_F(IngameGUICategoryTest, AddingAppendsInFirstAppearanceOrderAndDecreasingStopsAtZero)
{
    ItemCategory* tools = category("tools");
    ItemCategory* curios = category("curios");
    ItemCategory* unlisted = category("unlisted");
    gui.addCategoryCount(tools, 1);
    // A null category adds no entry, while the count 0 for curios still makes one. The second
    // tools call raises 1 to 2 in place.
    gui.addCategoryCount(nullptr, 1);
    gui.addCategoryCount(curios, 0);
    gui.addCategoryCount(tools, 1);
    EXPECT_EQ(entries(gui), (QStringList{"tools:2", "curios:0"}));

    gui.decreaseCategoryCount(tools);
    // Curios is at 0 already and stays there; the null and the unlisted category change nothing
    // and add no entry.
    gui.decreaseCategoryCount(curios);
    gui.decreaseCategoryCount(nullptr);
    gui.decreaseCategoryCount(unlisted);
    EXPECT_EQ(entries(gui), (QStringList{"tools:1", "curios:0"}));
}

TEST_F(IngameGUICategoryTest, TheShuffleGivesTheSameOrderForTheSameFirstCategory)
{
    const QStringList ids = {"valuables", "curios", "tools", "maps", "coins", "keys"};
    IngameGUI again{nullptr, nullptr, nullptr, nullptr};
    for (const QString& id : ids) {
        ItemCategory* entry = category(id);
        gui.addCategoryCount(entry, 1);
        again.addCategoryCount(entry, 1);
    }
    // Different seeds before the two shuffles: equal results show that the order does not depend
    // on the generator's state.
    srand(1);
    gui.shuffleCategories();
    srand(2);
    again.shuffleCategories();

    const QStringList shuffled = entries(gui);
    EXPECT_EQ(entries(again), shuffled);
    // Comparing sorted copies shows that the shuffle only reorders: no entry is lost or doubled
    // and no count changes.
    QStringList sorted = shuffled;
    sorted.sort();
    QStringList expected;
    for (const QString& id : ids)
        expected << id + ":1";
    expected.sort();
    EXPECT_EQ(sorted, expected);
}

TEST_F(IngameGUICategoryTest, AnEmptyListIsLeftAloneAndDrawsNothing)
{
    srand(7);
    const int first = rand();
    srand(7);
    gui.shuffleCategories();
    // The first number after seed 7 is still to come, so the shuffle drew none.
    EXPECT_EQ(rand(), first);
    EXPECT_TRUE(gui.getCategoryCounts().isEmpty());
}

} // namespace
