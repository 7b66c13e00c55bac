// The world map: its level markers follow the levels the player has entered at every showing,
// levels without both markers are left alone, and its close button reports id 1.
#include "game/flow/mage/IngameDialogFixture.h"

#include "game/flow/MapDialog.h"

namespace {

// level_1_2 is in none of the entered lists below, so its "not entered" marker has to stay active
// through every showing.
const char* const levels[] = {"level_1_1", "level_1_2", "level_12_1"};

// Looks up one of a level's two markers by its id, such as map_level_1_1_entered or
// map_level_1_1_not_entered.
bool markerActive(MapDialog& map, const QString& levelId, bool entered)
{
    Widget* marker = map.getWidget()->findWidget(
        "map_" + levelId + (entered ? "_entered" : "_not_entered"));
    // A missing marker reads as inactive, so it is noticed only where an active one is expected.
    return marker && marker->isActive();
}

} // namespace

// The map is built once, before any level is entered, so its markers can be right only if show()
// reads the profile each time.
TEST_F(IngameDialogTest, TheMapsMarkersFollowTheEnteredLevelsAtEveryShowing)
{
    MapDialog map("map_window", 10);
    ASSERT_NE(map.getWidget(), nullptr);
    // Each list contains the one before it, because the loop sets entered flags and does not clear
    // them between showings.
    const QStringList enteredAtEachShowing[] = {{}, {"level_1_1"}, {"level_1_1", "level_12_1"}};
    for (const QStringList& entered : enteredAtEachShowing) {
        SCOPED_TRACE(qPrintable(entered.join(",")));
        for (const QString& levelId : entered)
            profile->setLevelEntered(levelId, true);
        map.show();
        EXPECT_TRUE(map.isVisible());
        for (const char* levelId : levels) {
            const bool visited = entered.contains(levelId);
            EXPECT_EQ(markerActive(map, levelId, true), visited) << levelId;
            EXPECT_EQ(markerActive(map, levelId, false), !visited) << levelId;
        }
        map.hide();
    }
    map.show();
    screenshot("ingame-map");
}

TEST_F(IngameDialogTest, TheMapsCloseButtonReportsIdOneAndTheMapOnlyReports)
{
    MapDialog map("map_window", 10);
    // A list instead of a flag, so that a second report or another id from the same click fails
    // the comparison.
    QList<int> clicked;
    QObject::connect(&map, &MapDialog::buttonClicked, [&clicked](int id) { clicked << id; });
    map.show();
    click(map.getWidget(), "map_close");
    EXPECT_EQ(clicked, QList<int>{1});
    EXPECT_TRUE(map.isVisible()); // the in-level interface hides it for id 1
}

// level_1_1 has only an "entered" marker and no_level names no level, so both stay as they are.
// level_1_2 has two markers for "not entered", of which the later one, second_other, is switched
// and first_other is left active. second_other has no "entered" value, which counts as false.
TEST_F(IngameDialogTest, OnlyLevelsWithBothMarkersAreSwitchedAndTheLastMarkerOfAKindCounts)
{
    loadTestWidgets(R"(<doc>
        <widget id="test_map" type="ColorPanel">
          <child id="only_entered" /><child id="first_other" /><child id="second_other" />
          <child id="entered_1_2" /><child id="no_level" />
        </widget>
        <widget id="only_entered" type="ColorPanel">
          <data name="level_id" value="level_1_1" /><data name="entered" value="true" />
        </widget>
        <widget id="first_other" type="ColorPanel">
          <data name="level_id" value="level_1_2" /><data name="entered" value="false" />
        </widget>
        <widget id="second_other" type="ColorPanel">
          <data name="level_id" value="level_1_2" />
        </widget>
        <widget id="entered_1_2" type="ColorPanel">
          <data name="level_id" value="level_1_2" /><data name="entered" value="true" />
        </widget>
        <widget id="no_level" type="ColorPanel" /></doc>)");
    MapDialog map("test_map", 10);
    ASSERT_NE(map.getWidget(), nullptr);

    const char* const markers[] = {"only_entered", "first_other", "second_other", "entered_1_2",
                                   "no_level"};
    const struct Showing
    {
        // Applied to level_1_1 as well, so in the first showing only_entered would go inactive if
        // a lone marker were switched.
        bool enteredLevel12;
        // In the order of the markers array. With level_1_2 not entered, second_other is active
        // and entered_1_2 is not; once it is entered, the two swap and the other three keep their
        // state.
        bool active[5];
    } showings[] = {{false, {true, true, true, false, true}},
                    {true, {true, true, false, true, true}}};
    for (const Showing& showing : showings) {
        SCOPED_TRACE(showing.enteredLevel12);
        profile->setLevelEntered("level_1_1", showing.enteredLevel12);
        profile->setLevelEntered("level_1_2", showing.enteredLevel12);
        map.show();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(map.getWidget()->findWidget(markers[i])->isActive(), showing.active[i])
                << markers[i];
        map.hide();
    }
}
