// The level-object handler over objects made in code: which objects its slots change and how
// often it reports a change of clickability.
#include "game/level/Blank.h"
#include "game/level/Door.h"
#include "game/level/Item.h"
#include "game/level/LevelObjectHandler.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The handler gets a list of objects, and its two slots set the clickable flag on each handled
// object whose id matches. Its signal follows every such set, whether it came from a slot or from
// a direct call on the object. The first test drives the slots from a table and compares the
// signal count and all flags; the second changes the objects directly.
TEST(LevelObjectHandlerTest, SlotsSetEveryObjectOfTheIdAndEachSetIsReported)
{
    const struct
    {
        bool clickable;
        const char* id;
        // Counts sets, not changes of value: both gates report, giving 2, and setting latch to the
        // value it has still gives 1.
        int reports;
        const char* flags;  // of the two gates, the latch and the blank, in that order
    } cases[] = {
        {true, "gate", 2, "1 1 0 0"},
        {false, "gate", 2, "0 0 0 0"},
        {false, "latch", 1, "0 0 0 0"},  // unclickable already
        {true, "latch", 1, "0 0 1 0"},
        {true, "blank", 0, "0 0 0 0"},
        {true, "Gate", 0, "0 0 0 0"},
        {true, "nowhere", 0, "0 0 0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.clickable ? " clickable" : " unclickable"));
        Door gate("gate", 0, nullptr);
        Door otherGate("gate", 0, nullptr);
        Item latch("latch", 0, nullptr);
        Blank blank("blank", 0, nullptr);
        // Runs before the handler exists, so these sets are not counted, and a flag of 1
        // afterwards can only come from the slot.
        for (LevelObject* object : std::initializer_list<LevelObject*>{&gate, &otherGate, &latch, &blank})
            object->setClickable(false);
        // A blank handed over is still never handled.
        LevelObjectHandler handler({&gate, &otherGate, &latch, &blank});
        int reports = 0;
        QObject::connect(&handler, &LevelObjectHandler::objectClickabilityChanged,
                         [&reports] { ++reports; });
        if (c.clickable)
            handler.makeClickable(c.id);
        else
            handler.makeUnclickable(c.id);
        EXPECT_EQ(reports, c.reports);
        // Each bool is written as 1 or 0. The case "Gate" leaves all four at 0 because ids are
        // compared with case.
        EXPECT_EQ(QString("%1 %2 %3 %4")
                      .arg(gate.isClickable())
                      .arg(otherGate.isClickable())
                      .arg(latch.isClickable())
                      .arg(blank.isClickable()),
                  c.flags);
    }
}

TEST(LevelObjectHandlerTest, ChangesMadeElsewhereAreRelayedButNotABlanks)
{
    Item item("item", 0, nullptr);
    Blank blank("blank", 0, nullptr);
    // Declared after the objects, so the handler is destroyed before the objects it points to.
    LevelObjectHandler handler({&item, &blank});
    int reports = 0;
    QObject::connect(&handler, &LevelObjectHandler::objectClickabilityChanged,
                     [&reports] { ++reports; });
    item.setClickable(true);
    EXPECT_EQ(reports, 1);
    // The count stays at 1 because the handler does not listen to the blank, though it was in the
    // list.
    blank.setClickable(false);
    EXPECT_EQ(reports, 1);
}

} // namespace
