// The world map: its level markers follow the levels the player has entered at every showing,
// and its close button reports id 1.
#include "game/flow/mage/IngameDialogFixture.h"

#include "game/flow/MapDialog.h"


namespace {

const char* const levels[] = {"level_1_1", "level_1_2", "level_12_1"};

bool markerActive(MapDialog& map, const QString& levelId, bool entered)
{
    Widget* marker = map.getWidget()->findWidget(
        "map_" + levelId + (entered ? "_entered" : "_not_entered"));
    return marker && marker->isActive();
}

} // namespace

TEST_F(IngameDialogTest, TheMapsMarkersFollowTheEnteredLevelsAtEveryShowing)
{
    MapDialog map("map_window", 10);
    ASSERT_NE(map.getWidget(), nullptr);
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
    QList<int> clicked;
    QObject::connect(&map, &MapDialog::buttonClicked, [&clicked](int id) { clicked << id; });
    map.show();
    click(map.getWidget(), "map_close");
    EXPECT_EQ(clicked, QList<int>{1});
    EXPECT_TRUE(map.isVisible()); // the in-level interface hides it for id 1
}
