// The story-script handler on the real engine and the real scenes, with script infos and
// scripts of the test's own: a pack mounted in front of done.yay replaces the game's script
// infos and, with small stand-ins, the large pictures that each entry into a scene decodes and
// cuts into textures, which these tests never look at. The player's records are set up directly.
#include "support/LevelEngineFixture.h"

#include "engine/gui/ButtonDialog.h"
#include "engine/script/Script.h"
#include "game/content/DoorProgress.h"
#include "game/content/LevelEntry.h"
#include "game/content/GameData.h"
#include "game/level/Door.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/ScriptHandler.h"
#include "support/ImageBytes.h"
#include "support/MountedPack.h"

#include <functional>
#include <memory>

namespace {

using Setup = std::function<void(PlayerProfile*, Level*)>;

// One requirement of the table: an info of its own in the level, requiring only this, and
// whether it holds once the setup ran.
struct RequirementCase
{
    // Ends up in the script id, so it must differ between rows: "placed" becomes the info
    // "holds_placed". It also labels a failing row in the test's trace.
    const char* name;
    // Serves twice: as the level_id of the generated info and as the scene in which the row is
    // checked.
    const char* level;
    const char* type;
    const char* id;
    // May be null, meaning that a fresh player's records are checked as they are. It runs after
    // the row's handler has been built, so its changes have to be picked up by the handler's
    // update.
    Setup setup;
    bool holds;
};

// Both the generated XML and the test loop read this one table, so a new row gets its script info
// and its check together.
const QList<RequirementCase>& requirementCases()
{
    // The rows that hold without a setup belong to level_12_1. Such a row in level_1_1 would start
    // its script in the scenarios below too and break their exact lists of running scripts. The
    // use item rows pin exact states rather than a minimum: take_use_item holds at 1 but not at 2,
    // and place_use_item holds at 3 but not at 2.
    static const QList<RequirementCase> cases = {
        {"item_found", "level_1_1", "find_item", "item_key",
         [](PlayerProfile* p, Level*) { p->markItemFound("level_1_1", "item_key"); }, true},
        {"item_not_found", "level_1_1", "find_item", "item_key", nullptr, false},
        {"taken_inactive", "level_1_1", "take_use_item", "hammer",
         [](PlayerProfile* p, Level*) { p->setUseItemState("hammer", 1); }, true},
        {"taken_active", "level_1_1", "take_use_item", "hammer",
         [](PlayerProfile* p, Level*) { p->setUseItemState("hammer", 2); }, false},
        {"not_taken", "level_1_1", "take_use_item", "hammer", nullptr, false},
        {"placed", "level_1_2", "place_use_item", "gem",
         [](PlayerProfile* p, Level*) { p->setUseItemState("gem", 3); }, true},
        {"not_placed", "level_1_2", "place_use_item", "gem",
         [](PlayerProfile* p, Level*) { p->setUseItemState("gem", 2); }, false},
        {"lock_done", "level_1_1", "combo_lock_done", "",
         [](PlayerProfile* p, Level*) { p->setComboLockDone(true); }, true},
        {"lock_not_done", "level_1_1", "combo_lock_done", "", nullptr, false},
        {"differences_done", "level_1_1", "differences_done", "",
         [](PlayerProfile* p, Level*) {
             // Marks three differences, while the next row marks just the bird, so the pair tells
             // a complete painting from a partly found one.
             for (const char* d : {"difference_chimney", "difference_bird", "difference_flower"})
                 p->markDifferenceFound("level_1_1", d);
         },
         true},
        {"differences_left", "level_1_1", "differences_done", "",
         [](PlayerProfile* p, Level*) { p->markDifferenceFound("level_1_1", "difference_bird"); }, false},
        {"no_differences", "level_12_1", "differences_done", "", nullptr, true},
        {"barrel_smashed", "level_1_1", "barrel_smashed", "barrel_left",
         [](PlayerProfile* p, Level*) { p->markBarrelSmashed("level_1_1", "barrel_left"); }, true},
        {"other_barrel_smashed", "level_1_1", "barrel_smashed", "barrel_left",
         [](PlayerProfile* p, Level*) { p->markBarrelSmashed("level_1_1", "barrel_right"); }, false},
        {"popup_shown", "level_1_1", "widget_active", "level_1_1_background_popup_chest",
         [](PlayerProfile*, Level* l) { l->showPopupBackground("level_1_1_background_popup_chest"); }, true},
        {"popup_hidden", "level_1_1", "widget_active", "level_1_1_background_popup_chest", nullptr, false},
        {"missing_widget", "level_1_1", "widget_active", "no_such_widget", nullptr, false},
        {"dialog_shown", "level_1_1", "dialog_shown", "dialog_welcome",
         [](PlayerProfile* p, Level*) { p->addDialogShown("dialog_welcome"); }, true},
        {"dialog_not_shown", "level_1_1", "dialog_shown", "dialog_welcome", nullptr, false},
        {"level_done", "level_1_1", "level_done", "level_1_2",
         [](PlayerProfile* p, Level*) { p->setCompleteParticlePlayed("level_1_2", true); }, true},
        {"level_not_done", "level_1_1", "level_done", "level_1_2",
         [](PlayerProfile* p, Level*) { p->setCompleteParticlePlayed("level_1_1", true); }, false},
        {"unknown_type", "level_12_1", "no_such_type", "x", nullptr, true},
    };
    return cases;
}

// The scenarios below start only once the player has "seen" their trigger dialog.
const char* const scenarioInfos = R"(
  <script id="tie_first" script_file="scripts/test/forever.js" level_id="level_1_1" priority="5">
    <requirement type="dialog_shown" id="trigger_ties" />
  </script>
  <script id="tie_low" script_file="scripts/test/forever.js" level_id="level_1_1" priority="1">
    <requirement type="dialog_shown" id="trigger_ties" />
  </script>
  <script id="tie_second" script_file="scripts/test/forever.js" level_id="level_1_1" priority="5">
    <requirement type="dialog_shown" id="trigger_ties" />
  </script>
  <script id="quick" script_file="scripts/test/done.js" level_id="level_1_1">
    <requirement type="dialog_shown" id="trigger_quick" />
    <result type="open_door" id="door_to_level_1_2" />
    <result type="make_unclickable" id="item_cup" />
    <result type="make_clickable" id="item_cup" />
    <result type="make_unclickable" id="item_feather" />
    <result type="no_such_result" id="item_key" />
  </script>
  <script id="script_door" script_file="scripts/test/open_door.js" level_id="level_1_1">
    <requirement type="dialog_shown" id="trigger_script_door" />
  </script>
  <script id="replayed" script_file="scripts/test/rerun_marker.js" level_id="level_1_1"
          rerunnable="true">
    <requirement type="dialog_shown" id="trigger_replayed" />
    <result type="make_unclickable" id="item_feather" />
  </script>
  <script id="replayed_elsewhere" script_file="scripts/test/done.js" level_id="level_1_2"
          rerunnable="true">
    <result type="make_unclickable" id="item_cup" />
  </script>
  <script id="endless_replay" script_file="scripts/test/forever.js" level_id="level_1_1"
          rerunnable="true">
    <requirement type="dialog_shown" id="trigger_endless" />
    <result type="make_unclickable" id="item_cup" />
  </script>
  <script id="stopped_in_handler" script_file="scripts/test/loop_on_release.js" level_id="level_1_1">
    <requirement type="dialog_shown" id="trigger_stopped" />
    <result type="make_unclickable" id="item_feather" />
  </script>
  <script id="never_opened" script_file="scripts/test/no_such_script.js" level_id="level_1_1">
    <requirement type="dialog_shown" id="trigger_stopped" />
    <result type="make_unclickable" id="item_feather" />
  </script>
  <script id="never_opened_replay" script_file="scripts/test/no_such_script.js" level_id="level_1_1"
          rerunnable="true">
    <requirement type="dialog_shown" id="trigger_never_opened_replay" />
    <result type="make_unclickable" id="item_cup" />
  </script>
  <script id="dialog_a" script_file="scripts/test/done.js" level_id="level_1_1">
    <requirement type="dialog_shown" id="trigger_dialogs" />
    <result type="show_dialog" id="dialog_hammer_taken" />
  </script>
  <script id="dialog_b" script_file="scripts/test/done.js" level_id="level_1_1">
    <requirement type="dialog_shown" id="trigger_dialogs" />
    <result type="show_dialog" id="dialog_lock_shown" />
  </script>
  <script id="dialog_c" script_file="scripts/test/done.js" level_id="level_1_1">
    <requirement type="dialog_shown" id="trigger_dialogs" />
    <result type="show_dialog" id="dialog_hammer_taken" />
  </script>
)";

// The requirement table as script infos, then the scenarios.
QByteArray scriptInfosXml()
{
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<doc>\n";
    // A row becomes an info with a single requirement and no results. It uses done.js, so a script
    // that starts is finished and recorded by the following update. The row "placed" gives
    // holds_placed in level_1_2, requiring place_use_item with the id gem.
    for (const RequirementCase& c : requirementCases())
        xml += QString("  <script id=\"holds_%1\" script_file=\"scripts/test/done.js\" level_id=\"%2\">\n"
                       "    <requirement type=\"%3\" id=\"%4\" />\n  </script>\n")
                   .arg(c.name, c.level, c.type, c.id);
    xml += scenarioInfos;
    xml += "</doc>\n";
    return xml.toUtf8();
}

// Maps the path within the pack to the script's source. Two infos name
// scripts/test/no_such_script.js, which has to stay out of this map: their tests depend on a file
// that does not open.
const QMap<QString, QByteArray> testScripts = {
    {"scripts/test/done.js", "function init() {}\nfunction update(dt) {}\nfunction isDone() { return true; }\n"},
    // Keeps a wrapper of a level object and never ends.
    {"scripts/test/forever.js", "var held;\nfunction init() { held = level.findWidget('item_cup'); }\n"
                                "function update(dt) { held.x = held.x; }\nfunction isDone() { return false; }\n"},
    {"scripts/test/open_door.js", "function init() { DoorHandler.doorOpened('door_to_level_1_2'); }\n"
                                  "function update(dt) {}\nfunction isDone() { return true; }\n"},
    // Would be done once the cup is released, but its handler of the release never returns.
    {"scripts/test/loop_on_release.js", "var released = false;\n"
                                        "function init() { level.findWidget('item_cup').released.connect(\n"
                                        "  function() { released = true; while (true) {} }); }\n"
                                        "function update(dt) {}\nfunction isDone() { return released; }\n"},
    // Hides the fountain when replayed, and ends after a second of updates.
    {"scripts/test/rerun_marker.js", "var time = 0;\n"
                                     "function init() { if (scriptIsRerun) level.findWidget('fountain').visible = false; }\n"
                                     "function update(dt) { time += dt; }\nfunction isDone() { return time >= 1; }\n"},
};

// The scenes' backgrounds, popup backgrounds and difference painting, and the journal's page,
// as small pictures: each entry loads them anew.
QMap<QString, QByteArray> standInPictures()
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    // Encoded once, and the same bytes are then stored under all the names below.
    const QByteArray bytes = encodedImage(picture);
    // Keys are full paths within the pack: "levels/level_1_1_background" becomes
    // "sprites/levels/level_1_1_background.png". The names cover the three levels that the tests
    // enter.
    QMap<QString, QByteArray> files;
    for (const char* name : {"levels/level_1_1_background", "levels/level_1_1_popup_chest",
                             "levels/level_1_1_difference_painting", "levels/level_1_2_background",
                             "levels/level_1_2_popup_safe", "levels/level_12_1_background",
                             "levels/level_12_1_popup_battle", "controls/journal_page"})
        files.insert(QString("sprites/%1.png").arg(name), bytes);
    return files;
}

} // namespace

// Keeps the test pack mounted for the length of a test and holds at most one level at a time. No
// level exists until a test calls enter(), so a test can first put the player's records into the
// state that the level should find. Scripts then move on only when the test calls update, which
// makes the frame in which something happens exact.
class ScriptHandlerTest : public LevelEngineTest
{
protected:
    void mountTestContent() override
    {
        // A copy, because testScripts is const and shared by all tests, while the pictures and the
        // generated infos are added here.
        QMap<QString, QByteArray> files = testScripts;
        files.insert(standInPictures());
        files.insert("xml/script_infos.xml", scriptInfosXml());
        testPack = std::make_unique<MountedPack>(files, MountedPack::InFront);
        // A fatal assertion leaves just this function, but it still marks the test as failed.
        ASSERT_TRUE(testPack->isMounted());
    }

    void TearDown() override
    {
        // The order matters: the level goes while everything the base class tears down is still
        // there, and the pack goes last, so its files stay available throughout the base class's
        // own teardown.
        level.reset();
        LevelEngineTest::TearDown();
        testPack.reset();
    }

    // Builds the level anew for the current player.
    void enter(const QString& levelId)
    {
        // Destroys the old level before the new one is built. The assignment alone would construct
        // the new level first, and two would exist for a moment.
        level.reset();
        level = std::make_unique<Level>(GameData::level(levelId));
    }

    // The order is the handler's own and the tests compare it, so it must not be sorted here.
    QStringList running() const { return level->getScriptHandler()->getRunningScriptIds(); }

    Item* item(const QString& id) const { return findById(level->getItems(), id); }

    // Declared before the level, so that the level is destroyed first even where TearDown has not
    // reset them.
    std::unique_ptr<MountedPack> testPack;
    std::unique_ptr<Level> level;
};

TEST_F(ScriptHandlerTest, EachRequirementTypeHoldsAsThePlayersRecordsSay)
{
    // Proves that the test's script infos are the ones loaded. Without them the rows expected not
    // to hold would pass for the wrong reason, as their ids could never be running.
    ASSERT_NE(GameData::scriptInfo("holds_item_found"), nullptr);
    // Each case's level is entered once for all its cases; a case checks with a handler of its
    // own, made for a player of its own, on that scene, and closes the popup it may have shown.
    QStringList levelIds;
    for (const RequirementCase& c : requirementCases())
        if (!levelIds.contains(c.level))
            levelIds << c.level;
    // Counts on across the levels, so that no two rows share a player name.
    int playerNumber = 0;
    for (const QString& levelId : levelIds) {
        enter(levelId);
        for (const RequirementCase& c : requirementCases()) {
            if (levelId != c.level)
                continue;
            SCOPED_TRACE(c.name);
            auto* player = new PlayerProfile(QString("player_%1").arg(++playerNumber));
            OptionsStore::addProfile(player);
            OptionsStore::setCurrentProfile(player->id());
            player->initLevelProgress();
            // Checks against the row's own player, not the one who was current when the level was
            // built. The level's own handler stays idle here, because the level itself is never
            // updated in this test.
            ScriptHandler handler(level.get(), level->getRoot(), player, level->getDoorHandler());
            if (c.setup)
                c.setup(player, level.get());
            // The first frame checks without a request.
            handler.update(0.02f);
            // Looks for the row's own id instead of comparing the whole list, since rows may share
            // a requirement. Once item_key is found, holds_item_not_found starts as well as
            // holds_item_found, and its own row tests it with another player.
            const QString id = QString("holds_%1").arg(c.name);
            EXPECT_EQ(handler.getRunningScriptIds().contains(id), c.holds);
            // The first update starts the script and the second finds it done and records it. A
            // row that does not hold must leave no record either.
            handler.update(0.02f);
            EXPECT_EQ(player->hasRanScript(id), c.holds);
            // The scene is shared between rows, so a popup left open by popup_shown would make the
            // requirement of popup_hidden hold.
            level->showPopupBackground(QString());
        }
    }
}

TEST_F(ScriptHandlerTest, StartsEachCandidateOnceHighestPriorityFirstAndLaterTiesFirst)
{
    // Set before the level is entered, so the very first check already finds the requirement met.
    profile->addDialogShown("trigger_ties");
    enter("level_1_1");
    level->update(0.02f);
    // Both ties have priority 5 and tie_second stands later in the XML, so it comes first. tie_low
    // has priority 1 and comes last, although it stands between them in the file.
    EXPECT_EQ(running(), QStringList({"tie_second", "tie_first", "tie_low"}));

    // Running scripts are not started again, however often a check is asked for.
    level->getScriptHandler()->setScriptsNeedChecking();
    level->update(0.02f);
    level->getScriptHandler()->setScriptsNeedChecking();
    level->update(0.02f);
    EXPECT_EQ(running(), QStringList({"tie_second", "tie_first", "tie_low"}));
    EXPECT_TRUE(level->getScriptHandler()->hasRunningScripts());
    // forever.js never reports that it is done, so no number of updates may record it.
    EXPECT_FALSE(profile->hasRanScript("tie_first"));
}

TEST_F(ScriptHandlerTest, AFinishedScriptAppliesItsResultsInOrderAndIsRecordedInTheSameFrame)
{
    profile->addDialogShown("trigger_quick");
    enter("level_1_1");
    Door* door = findById(level->getDoors(), "door_to_level_1_2");
    ASSERT_NE(door, nullptr);
    // The door has to start closed, or finding it open at the end would prove nothing.
    ASSERT_FALSE(door->isOpen());
    // The profile records the door as open before the door hears of it.
    QList<bool> recordedWhenEmitted;
    // Reads the record at the moment of the signal, not after the frame, which is what shows the
    // order of the two steps.
    QObject::connect(level->getScriptHandler(), &ScriptHandler::doorOpened, [&](const QString& id) {
        recordedWhenEmitted << profile->doorProgress(id)->open;
    });
    // This update just starts the script. Its results come with the next one, although isDone
    // returns true from the beginning.
    level->update(0.02f);
    EXPECT_TRUE(running().contains("quick"));

    // Asks for a check in the very frame in which the script finishes. Its requirement still holds
    // then, so a record made too late would let it start a second time.
    level->getScriptHandler()->setScriptsNeedChecking();
    level->update(0.02f);
    EXPECT_FALSE(running().contains("quick"));
    EXPECT_EQ(profile->ranScripts().count("quick"), 1);
    // One entry means that the signal came once, and true means that the profile already had the
    // door open.
    EXPECT_EQ(recordedWhenEmitted, QList<bool>({true}));
    EXPECT_TRUE(door->isOpen());
    // Unclickable then clickable again, in list order; the unknown result does nothing.
    EXPECT_TRUE(item("item_cup")->isClickable());
    // The feather is made unclickable and nothing reverses it, unlike the cup. The key is named
    // just by the unknown result, so it keeps its state.
    EXPECT_FALSE(item("item_feather")->isClickable());
    EXPECT_TRUE(item("item_key")->isClickable());
}

TEST_F(ScriptHandlerTest, AScriptThatOpensADoorRecordsItForTheNextEntry)
{
    profile->addDialogShown("trigger_script_door");
    enter("level_1_1");
    level->update(0.02f);
    // open_door.js opens the door in init, so one update is enough. Its info lists no results,
    // which leaves the script as the source of the change.
    EXPECT_TRUE(findById(level->getDoors(), "door_to_level_1_2")->isOpen());
    EXPECT_TRUE(profile->doorProgress("door_to_level_1_2")->open);
    level->update(0.02f);
    EXPECT_TRUE(profile->hasRanScript("script_door"));

    enter("level_1_1");
    // This is a newly built door that has had no update and no script, so its state comes from the
    // profile's record.
    EXPECT_TRUE(findById(level->getDoors(), "door_to_level_1_2")->isOpen());
}

TEST_F(ScriptHandlerTest, ARerunnableScriptIsReplayedOnEntryWithItsResultsAndWithoutANewRecord)
{
    profile->addDialogShown("trigger_replayed");
    enter("level_1_1");
    // Belongs to this level and dangles after the next enter, which is why the fountain is looked
    // up again there.
    Widget* fountain = level->getRoot()->findWidget("fountain");
    // The script needs one second of updates, so at 0.25 per frame four of them suffice. The limit
    // of 20 frames keeps a script that never finishes from hanging the test.
    for (int frame = 0; frame < 20 && !profile->hasRanScript("replayed"); ++frame)
        level->update(0.25f);
    ASSERT_TRUE(profile->hasRanScript("replayed"));
    // Not a replay: the script left the fountain alone.
    EXPECT_TRUE(fountain->isVisible());
    EXPECT_FALSE(item("item_feather")->isClickable());
    // Kept to compare with the list after the replay, where a second entry for the same script
    // would show up.
    const QStringList ran = profile->ranScripts();

    enter("level_1_1");
    // No update has run since the entry, so the whole replay, including the second of script time
    // it needs, takes place while the level is being built.
    EXPECT_FALSE(level->getRoot()->findWidget("fountain")->isVisible());
    EXPECT_FALSE(item("item_feather")->isClickable());
    EXPECT_FALSE(level->getScriptHandler()->hasRunningScripts());
    // The trigger dialog still counts as shown, so this check would start the script again if its
    // record did not prevent it.
    level->update(0.02f);
    EXPECT_EQ(profile->ranScripts(), ran);
    EXPECT_FALSE(running().contains("replayed"));
    // A rerunnable script of another level is not replayed here.
    profile->addRanScript("replayed_elsewhere");
    enter("level_1_1");
    // replayed_elsewhere has no requirement and is on record, so the level is all that keeps it
    // from making the cup unclickable.
    EXPECT_TRUE(item("item_cup")->isClickable());
}

TEST_F(ScriptHandlerTest, AReplayThatNeverEndsIsDroppedWithoutItsResults)
{
    // Recorded by hand and without its trigger dialog: the requirement does not hold, so a replay
    // is the one way for this script to run.
    profile->addRanScript("endless_replay");
    // forever.js never reports that it is done, so returning from here at all shows that a replay
    // is limited.
    enter("level_1_1");
    EXPECT_TRUE(item("item_cup")->isClickable());
    EXPECT_FALSE(level->getScriptHandler()->hasRunningScripts());
    // Dropping the replay leaves the earlier record in place.
    EXPECT_EQ(profile->ranScripts(), QStringList({"endless_replay"}));

    // A replay whose file does not open is given up at once: dropped as well.
    profile->addRanScript("never_opened_replay");
    enter("level_1_1");
    EXPECT_TRUE(item("item_cup")->isClickable());
    EXPECT_FALSE(level->getScriptHandler()->hasRunningScripts());
    EXPECT_EQ(profile->ranScripts(), QStringList({"endless_replay", "never_opened_replay"}));
}

TEST_F(ScriptHandlerTest, AScriptThatWasGivenUpNeverFinishesInThisVisit)
{
    // One is stopped in a handler that never returns, the other's file does not open: neither
    // applies its results nor is recorded, and neither starts again while the level lasts.
    profile->addDialogShown("trigger_stopped");
    enter("level_1_1");
    level->update(0.02f);
    // Both have the same priority, so the one later in the XML comes first.
    ASSERT_EQ(running(), QStringList({"never_opened", "stopped_in_handler"}));
    Script* looping = level->getScriptHandler()->findRunningScript("stopped_in_handler");
    ASSERT_NE(looping, nullptr);
    // Has to be set before the signal below, because the script's endless loop runs inside that
    // emit and ends when the limit stops it.
    looping->setTimeLimit(100);
    emit static_cast<Widget*>(item("item_cup"))->released();
    EXPECT_TRUE(looping->isGivenUp());

    // The script set released to true before it began to loop, so isDone would now return true.
    // Unless being given up counts for more, the next update would finish it and make the feather
    // unclickable.
    for (int frame = 0; frame < 3; ++frame) {
        level->getScriptHandler()->setScriptsNeedChecking();
        level->update(0.02f);
    }
    EXPECT_TRUE(item("item_feather")->isClickable());
    EXPECT_FALSE(profile->hasRanScript("stopped_in_handler"));
    EXPECT_FALSE(profile->hasRanScript("never_opened"));
    // Scripts that were given up stay in the running list, and the repeated checks above do not
    // start them a second time.
    EXPECT_EQ(running(), QStringList({"never_opened", "stopped_in_handler"}));

    // A later entry starts them again.
    enter("level_1_1");
    level->update(0.02f);
    EXPECT_EQ(running(), QStringList({"never_opened", "stopped_in_handler"}));
}

TEST_F(ScriptHandlerTest, DialogsAskedForInOneFrameShowOneAfterTheOther)
{
    profile->addDialogShown("trigger_dialogs");
    enter("level_1_1");
    level->update(0.02f);
    // The first update starts the three scripts and this one finishes them all, so their three
    // requests for a dialog fall into the same frame.
    level->update(0.02f);
    ASSERT_TRUE(profile->hasRanScript("dialog_a") && profile->hasRanScript("dialog_b")
                && profile->hasRanScript("dialog_c"));

    // The same dialog asked for twice shows once.
    QStringList shown;
    // Allows one round more than the two dialogs expected, so a repeated hammer dialog would still
    // be collected and fail the comparison. The limit also ends the loop if dialogs kept coming.
    for (int round = 0; round < 3 && level->getPendingDialog(); ++round) {
        ButtonDialog* dialog = level->getPendingDialog();
        EXPECT_TRUE(dialog->isVisible());
        shown << dialog->getWidget()->getId();
        // Hiding alone does not bring up the next dialog; the update after it does.
        dialog->hide();
        level->update(0.02f);
    }
    // dialog_a and dialog_c both ask for the hammer dialog, with the lock dialog of dialog_b
    // between them. Taken from either end, the requests read hammer, lock, hammer, and the last
    // one is dropped.
    EXPECT_EQ(shown, QStringList({"dialog_hammer_taken", "dialog_lock_shown"}));
    EXPECT_EQ(level->getPendingDialog(), nullptr);
    EXPECT_TRUE(profile->hasDialogShown("dialog_hammer_taken"));
    EXPECT_TRUE(profile->hasDialogShown("dialog_lock_shown"));
}

TEST_F(ScriptHandlerTest, ALevelLeftWhileAScriptRunsDropsItUnrecorded)
{
    profile->addDialogShown("trigger_ties");
    enter("level_1_1");
    level->update(0.02f);
    level->update(0.02f);
    ASSERT_TRUE(level->getScriptHandler()->hasRunningScripts());
    // The scripts are still running and forever.js holds a wrapper of the cup, so the level is
    // torn down while scripts still refer to its objects.
    level.reset();
    EXPECT_FALSE(profile->hasRanScript("tie_first"));

    enter("level_1_1");
    level->update(0.02f);
    // With no record left behind, the new level starts the scripts from the beginning and in the
    // same order.
    EXPECT_EQ(running(), QStringList({"tie_second", "tie_first", "tie_low"}));
}

TEST_F(ScriptHandlerTest, LevelObjectsReachScriptsThroughTheGamesWrappers)
{
    enter("level_1_1");
    Script script;
    // Uses the same global name that the test scripts use, so the lookups below take the path a
    // script would take. The Script is local and is gone before TearDown destroys the level.
    script.exposeWidget(level->getRoot(), "level");
    QScriptValue root = script.getGlobal("level");
    // Equivalent to level.findWidget(id) in a script: root is passed as the this object, so the
    // method acts on the exposed widget.
    const auto find = [&](const char* id) { return root.property("findWidget").call(root, QScriptValueList{QString(id)}); };

    // An item has found; a take item is a plain level object without it.
    QScriptValue key = find("item_key");
    // The type is checked before the value, because a property that does not exist also converts
    // to false.
    ASSERT_TRUE(key.property("found").isBool());
    EXPECT_FALSE(key.property("found").toBool());
    Item* keyItem = item("item_key");
    emit keyItem->itemPressed(keyItem);
    // The wrapper was fetched before the press, so it must read the item's present state and not a
    // copy from the time of the lookup.
    EXPECT_TRUE(key.property("found").toBool());
    QScriptValue hammer = find("hammer");
    EXPECT_TRUE(hammer.property("clickable").isBool());
    EXPECT_FALSE(hammer.property("found").isBool());
    EXPECT_TRUE(find("fountain").property("clickable").isBool());
    EXPECT_TRUE(find("door_to_level_1_2").property("sprite").isObject());

    // Writing clickable reaches the object at once, with its signal.
    Item* cup = item("item_cup");
    int changed = 0;
    QObject::connect(cup, &LevelObject::clickabilityChanged, [&changed] { ++changed; });
    // Written through a wrapper that is not kept. The new value therefore has to reach the item
    // itself, and the lookup at the end reads it back through a separate call.
    find("item_cup").setProperty("clickable", false);
    EXPECT_FALSE(cup->isClickable());
    // Exactly one signal for one change, so listeners are not told twice.
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(find("item_cup").property("clickable").toBool());
}
