// A player's profile: its defaults, the records a new player gets from the level definitions
// of a fixture pack, the marking rules of play and the loading rules of the player-file reader.
#include "support/ContentDatabase.h"
#include "support/MountedPack.h"

#include "game/content/ContentEnums.h"
#include "game/content/DoorProgress.h"
#include "game/content/PlayerProfile.h"
#include "game/content/StoryElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Four levels; "shared" is listed under two worlds. level_1_1 and level_1_2 both hold
// door_x (open in the first only); door_y inherits "open" from its base.
const QMap<QString, QByteArray> profileFixtureFiles = {
    {"xml/levels.xml", R"(<doc><file name="xml/levels_a.xml" /></doc>)"},
    {"xml/levels_a.xml", R"(<levels>
       <level id="level_1_1" world_id="world_1" /><level id="level_1_2" world_id="world_1" />
       <level id="shared" world_id="world_1" /><level id="level_10_1" world_id="world_10" />
       <level id="shared" world_id="world_2" /></levels>)"},
    {"xml/use_items.xml", R"(<doc><use_item id="hammer" /><use_item id="gem" /></doc>)"},
    {"xml/widgets.xml", R"(<doc><file name="xml/scenes.xml" /></doc>)"},
    {"xml/scenes.xml", R"(<doc>
       <widget id="level_1_1" type="Widget">
         <child id="item_a" /><child id="item_b" /><child id="diff_a" /><child id="barrel_a" />
         <child id="door_x_open" /><child id="take_hammer" /><child id="take_nothing" />
         <child id="socket" />
       </widget>
       <widget id="item_a" type="Item" /><widget id="item_b" type="Item" />
       <widget id="diff_a" type="Difference" /><widget id="barrel_a" type="Barrel" />
       <widget id="door_x_open" type="Door"><data name="open" value="true" /></widget>
       <widget id="take_hammer" type="TakeItem"><data name="use_item_id" value="hammer" /></widget>
       <widget id="take_nothing" type="TakeItem" />
       <widget id="socket" type="PlaceItem"><data name="use_item_id" value="gem" /></widget>
       <widget id="level_1_2" type="Widget">
         <child id="door_x_closed" /><child id="door_y" /><child id="item_c" /></widget>
       <widget id="door_x_closed" type="Door" />
       <widget id="door_base" type="Door"><data name="open" value="true" /></widget>
       <widget id="door_y" type="Door" base_widget="door_base" />
       <widget id="item_c" type="item" />
       <widget id="shared" type="Widget"><child id="item_s" /></widget>
       <widget id="item_s" type="Item" />
       <widget id="level_10_1" type="Widget" />
     </doc>)"},
};

// Only the two tests that call initLevelProgress() use this fixture; the plain PlayerProfile tests
// work on a profile alone, without a mounted pack.
class PlayerProfileTest : public testing::Test
{
protected:
    // A fatal failure in SetUp() makes GoogleTest skip the test body, so a pack that did not mount
    // is reported once instead of as a row of missing records.
    void SetUp() override { ASSERT_TRUE(pack.isMounted()); }

    // Members are built in declaration order and destroyed in reverse, so the pack exists before
    // the database and outlives it. Keep this order.
    MountedPack pack{profileFixtureFiles};
    // The tests do not name this member, since initLevelProgress() takes no argument through which
    // it could be passed.
    ContentDatabase database;
};

}

TEST(PlayerProfile, ANewPlayerHasOneHintTheFirstLevelAndTutorials)
{
    PlayerProfile profile("Ann");
    EXPECT_EQ(profile.id(), "Ann");
    EXPECT_EQ(profile.hints(), 1u);
    EXPECT_EQ(profile.currentLevelId(), "level_1_1");
    EXPECT_TRUE(profile.tutorialsEnabled());
    EXPECT_EQ(profile.highestWorldIndex(), 0);
    EXPECT_EQ(profile.partialHintPercentage(), 0.0f);
    EXPECT_FALSE(profile.comboLockDone());
    EXPECT_FALSE(profile.gameDone());
    // Constructing a profile creates no records: the current level is already "level_1_1", yet
    // that level has no record until recordLevel() or initLevelProgress() adds one.
    EXPECT_TRUE(profile.levelIds().isEmpty());
    EXPECT_TRUE(profile.doorIds().isEmpty());
    EXPECT_TRUE(profile.useItemIds().isEmpty());
}

TEST(PlayerProfile, ThePartialHintIsClampedAndNaNGivesNone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Values below 0 become 0, values above 1 become 1, and those inside the range stay as given:
    // 1.7 gives 1, -0.2 gives 0, 0.25 stays 0.25. The infinities follow the same rule, while NaN,
    // which has no place in the range, gives 0.
    const struct { float given; float stored; } cases[] = {
        {1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {nan, 0.0f}, {inf, 1.0f},
        {-inf, 0.0f}};
    for (const auto& c : cases) {
        PlayerProfile profile("p");
        // A new profile starts at 0, so without this first value a setter that merely ignored NaN
        // or a negative number would pass too. With 0.5 in place, the expected 0 shows that the
        // call really stored something.
        profile.setPartialHintPercentage(0.5f);
        profile.setPartialHintPercentage(c.given);
        // Exact comparison works because each expected value is a bound or a number a float holds
        // exactly. A stored NaN would fail here, as NaN equals nothing, not even itself.
        EXPECT_EQ(profile.partialHintPercentage(), c.stored) << c.given;
    }
}

TEST(PlayerProfile, MarksChangeOnlyRecordedKeys)
{
    PlayerProfile profile("p");
    // Neither call may create the level as a side effect; the level list must still be empty
    // afterwards.
    profile.markItemFound("level_1_1", "item_a");
    profile.setLevelEntered("level_1_1", true);
    EXPECT_TRUE(profile.levelIds().isEmpty());
    // For a level without a record the answer is false, so false does not prove that items are
    // left to find.
    EXPECT_FALSE(profile.allItemsFound("level_1_1"));

    profile.recordLevel("level_1_1");
    // A recorded level without items counts as complete. Recording one item that is not found, as
    // the next line does, turns the answer to false.
    EXPECT_TRUE(profile.allItemsFound("level_1_1"));
    profile.recordItem("level_1_1", "item_a", false);
    // Marking an id that was never recorded leaves the lists as they were, so a misspelt id cannot
    // add an entry that would then count towards completion.
    profile.markItemFound("level_1_1", "unknown");
    profile.markDifferenceFound("level_1_1", "unknown");
    profile.markBarrelSmashed("level_1_1", "unknown");
    EXPECT_EQ(profile.itemIds("level_1_1"), QStringList{"item_a"});
    EXPECT_TRUE(profile.differenceIds("level_1_1").isEmpty());
    EXPECT_TRUE(profile.barrelIds("level_1_1").isEmpty());
    EXPECT_FALSE(profile.itemFound("level_1_1", "unknown"));
    EXPECT_FALSE(profile.allItemsFound("level_1_1"));
    profile.markItemFound("level_1_1", "item_a");
    EXPECT_TRUE(profile.itemFound("level_1_1", "item_a"));
    EXPECT_TRUE(profile.allItemsFound("level_1_1"));

    profile.setDoorOpen("door", true);
    // An unrecorded door gives a null pointer, so callers have to check the result before reading
    // the open state.
    EXPECT_EQ(profile.doorProgress("door"), nullptr);
    profile.recordDoor("door", false);
    // The second record of the same door is ignored and the door stays closed. Once a record
    // exists, setDoorOpen() is the call that changes it.
    profile.recordDoor("door", true);
    // ASSERT rather than EXPECT, because the following lines dereference this pointer.
    ASSERT_NE(profile.doorProgress("door"), nullptr);
    EXPECT_FALSE(profile.doorProgress("door")->open);
    profile.setDoorOpen("door", true);
    EXPECT_TRUE(profile.doorProgress("door")->open);
}

TEST(PlayerProfile, UseItemStatesAboveThreeAreIgnored)
{
    PlayerProfile profile("p");
    // USE_ITEM_INVALID is the answer for a use item without a record. Setting a state on such an
    // item does not create one, so the answer is the same after the next call.
    EXPECT_EQ(profile.useItemState("hammer"), USE_ITEM_INVALID);
    profile.setUseItemState("hammer", USE_ITEM_PLACED);
    EXPECT_EQ(profile.useItemState("hammer"), USE_ITEM_INVALID);
    profile.recordUseItemState("hammer", 5);
    EXPECT_TRUE(profile.useItemIds().isEmpty());
    profile.recordUseItemState("hammer", USE_ITEM_TAKEN_ACTIVE);
    profile.recordUseItemState("gem", USE_ITEM_TAKEN_ACTIVE);
    profile.recordUseItemState("rope", USE_ITEM_NOT_FOUND);
    // A refused state leaves the old one in place instead of resetting it. Negative numbers are
    // refused as well as those above three.
    profile.setUseItemState("hammer", 5);
    profile.setUseItemState("hammer", -1);
    EXPECT_EQ(profile.useItemState("hammer"), USE_ITEM_TAKEN_ACTIVE);
    // Unlike items, barrels and doors, a use item recorded again takes the new value: "rope" goes
    // from not found to placed.
    profile.recordUseItemState("rope", USE_ITEM_PLACED);
    EXPECT_EQ(profile.useItemState("rope"), USE_ITEM_PLACED);
    // The ids come back sorted, not in the order of recording: "hammer" was recorded before "gem".
    EXPECT_EQ(profile.useItemsInState(USE_ITEM_TAKEN_ACTIVE), (QStringList{"gem", "hammer"}));
    EXPECT_EQ(profile.useItemIds(), (QStringList{"gem", "hammer", "rope"}));
}

TEST(PlayerProfile, RecordsKeepTheFirstValueAndNeedTheirLevel)
{
    PlayerProfile profile("p");
    // An item recorded before its level is dropped, not kept for later: the level has to be
    // recorded first.
    profile.recordItem("level_1_1", "item", true);
    EXPECT_TRUE(profile.itemIds("level_1_1").isEmpty());
    profile.recordLevel("level_1_1");
    profile.setPlayTime("level_1_1", 12.5f);
    // Recording a level a second time must not reset it; the play time set in between has to
    // survive.
    profile.recordLevel("level_1_1");
    EXPECT_EQ(profile.playTime("level_1_1"), 12.5f);
    profile.recordItem("level_1_1", "item", true);
    // The item is recorded as true then false, the barrel below as false then true. Together they
    // rule out both a rule where the last value wins and one where true wins.
    profile.recordItem("level_1_1", "item", false);
    profile.recordDifference("level_1_1", "difference", true);
    profile.recordBarrel("level_1_1", "barrel", false);
    profile.recordBarrel("level_1_1", "barrel", true);
    EXPECT_TRUE(profile.itemFound("level_1_1", "item"));
    EXPECT_TRUE(profile.allDifferencesFound("level_1_1"));
    EXPECT_FALSE(profile.allBarrelsSmashed("level_1_1"));
    profile.markBarrelSmashed("level_1_1", "barrel");
    EXPECT_TRUE(profile.barrelSmashed("level_1_1", "barrel"));
}

TEST(PlayerProfile, ScriptsDialogsAndStoryStepsAreListedOnce)
{
    PlayerProfile profile("p");
    // The repeated "b" adds nothing, and the lists keep the order of first appearance, "b" before
    // "a", where the record ids are sorted.
    for (const char* id : {"b", "a", "b"}) {
        profile.addRanScript(id);
        profile.addDialogShown(id);
    }
    EXPECT_EQ(profile.ranScripts(), (QStringList{"b", "a"}));
    EXPECT_EQ(profile.dialogsShown(), (QStringList{"b", "a"}));
    EXPECT_TRUE(profile.hasRanScript("a"));
    EXPECT_FALSE(profile.hasRanScript("A"));

    profile.addCompletedStoryElement(StoryElement(STORY_MENU, "SCREEN_TITLE", STORY_STORY, "x"));
    // A step is identified by its current type and current id alone. This one differs from the
    // first only in where it leads, so it adds nothing; the next has another current type and is
    // listed separately.
    profile.addCompletedStoryElement(StoryElement(STORY_MENU, "SCREEN_TITLE", STORY_MENU, "y"));
    profile.addCompletedStoryElement(StoryElement(STORY_STORY, "SCREEN_TITLE", STORY_MENU, ""));
    EXPECT_EQ(profile.completedStoryElements(),
              (QList<PlayerProfile::StoryStep>{{STORY_MENU, "SCREEN_TITLE"},
                                               {STORY_STORY, "SCREEN_TITLE"}}));
    // The lookup ignores the last two arguments in the same way, so 0 and an empty string still
    // match the stored step.
    EXPECT_TRUE(profile.hasCompletedStoryElement(StoryElement(STORY_MENU, "SCREEN_TITLE", 0, "")));
    EXPECT_FALSE(profile.hasCompletedStoryElement(StoryElement(STORY_LEVEL_ENTER, "x", 0, "")));
}

TEST_F(PlayerProfileTest, ANewPlayerGetsTheRecordsOfEveryLevelDefinition)
{
    PlayerProfile profile("p");
    profile.initLevelProgress();
    // Five level entries give four records, because "shared" is listed twice. "level_10_1" sorts
    // before "level_1_1" since the character '0' comes before '_'.
    EXPECT_EQ(profile.levelIds(),
              (QStringList{"level_10_1", "level_1_1", "level_1_2", "shared"}));
    EXPECT_EQ(profile.itemIds("level_1_1"), (QStringList{"item_a", "item_b"}));
    EXPECT_EQ(profile.differenceIds("level_1_1"), QStringList{"diff_a"});
    EXPECT_EQ(profile.barrelIds("level_1_1"), QStringList{"barrel_a"});
    // Type names count exactly: "item" is no Item.
    EXPECT_TRUE(profile.itemIds("level_1_2").isEmpty());
    EXPECT_EQ(profile.itemIds("shared"), QStringList{"item_s"});
    EXPECT_FALSE(profile.allItemsFound("level_1_1"));

    // The first definition of a door decides; an inherited attribute counts.
    EXPECT_EQ(profile.doorIds(), (QStringList{"door_x_closed", "door_x_open", "door_y"}));
    EXPECT_TRUE(profile.doorProgress("door_x_open")->open);
    EXPECT_FALSE(profile.doorProgress("door_x_closed")->open);
    // "door_y" has no data of its own and takes "open" from "door_base". The base gets no record
    // itself, as no level has it as a child.
    EXPECT_TRUE(profile.doorProgress("door_y")->open);

    // Only taken use items are recorded, not found.
    EXPECT_EQ(profile.useItemIds(), QStringList{"hammer"});
    EXPECT_EQ(profile.useItemState("hammer"), USE_ITEM_NOT_FOUND);
}

TEST_F(PlayerProfileTest, InitialisingAgainOnlyAddsWhatIsMissing)
{
    // A profile as a file cut short leaves it: one level with one item found, no doors.
    PlayerProfile profile("p");
    profile.recordLevel("level_1_1");
    profile.recordItem("level_1_1", "item_a", true);
    profile.setLevelEntered("level_1_1", true);
    // The definition says this door is open. Recording the opposite makes it visible whether
    // initLevelProgress() keeps the stored value or overwrites it.
    profile.recordDoor("door_x_open", false);
    profile.recordUseItemState("hammer", USE_ITEM_PLACED);

    profile.initLevelProgress();
    // The second call has nothing left to add and must change nothing, so initialising a profile
    // repeatedly does no harm to its progress.
    profile.initLevelProgress();
    EXPECT_EQ(profile.levelIds().size(), 4);
    EXPECT_TRUE(profile.itemFound("level_1_1", "item_a"));
    EXPECT_FALSE(profile.itemFound("level_1_1", "item_b"));
    EXPECT_TRUE(profile.levelEntered("level_1_1"));
    EXPECT_FALSE(profile.doorProgress("door_x_open")->open);
    // Doors are filled in for levels that had no record before: "door_y" belongs to "level_1_2",
    // which the profile lacked.
    ASSERT_NE(profile.doorProgress("door_y"), nullptr);
    // A new player would get USE_ITEM_NOT_FOUND here; an existing state has to win over that
    // starting value.
    EXPECT_EQ(profile.useItemState("hammer"), USE_ITEM_PLACED);
}
