// The owning table of objects by name that walks in entry order.
#include "engine/core/NamedTable.h"

#include <gtest/gtest.h>

namespace {

// Counts its own deletions.
struct Counted
{
    explicit Counted(int* deletions) : deletions(deletions) {}
    ~Counted() { ++*deletions; }
    int* deletions;
};

TEST(NamedTableTest, KeepsEntryOrderThroughInsertReplaceAndTake)
{
    int deletions = 0;
    NamedTable<Counted> table;
    Counted* b = new Counted(&deletions);
    EXPECT_TRUE(table.insert("b", b));
    EXPECT_TRUE(table.insert("a", new Counted(&deletions)));
    EXPECT_FALSE(table.insert("c", nullptr));
    Counted* second = new Counted(&deletions);
    EXPECT_FALSE(table.insert("b", second));
    EXPECT_EQ(table.value("b"), b);

    // Replacing keeps the name's place and hands the old object back.
    EXPECT_EQ(table.replace("b", second), b);
    delete b;
    EXPECT_EQ(table.value("b"), second);
    EXPECT_EQ(table.replace("b", second), nullptr);
    EXPECT_EQ(table.replace("b", nullptr), nullptr);
    EXPECT_EQ(table.replace("c", new Counted(&deletions)), nullptr);
    EXPECT_EQ(table.names(), QStringList({"b", "a", "c"}));

    Counted* a = table.take("a");
    ASSERT_NE(a, nullptr);
    delete a;
    EXPECT_EQ(table.take("a"), nullptr);
    EXPECT_FALSE(table.contains("a"));
    EXPECT_EQ(table.value("a"), nullptr);
    EXPECT_EQ(table.names(), QStringList({"b", "c"}));
    EXPECT_EQ(deletions, 2);

    table.deleteAll();
    EXPECT_EQ(deletions, 4);
    EXPECT_TRUE(table.names().isEmpty());
    table.insert("d", new Counted(&deletions));
    // The table deletes what it still holds when it goes.
    {
        NamedTable<Counted> scoped;
        scoped.insert("e", new Counted(&deletions));
    }
    EXPECT_EQ(deletions, 5);
}

} // namespace
