// The level on the real engine: how it files a scene's widgets, shows and closes popup
// backgrounds, shows story dialogs, turns taken use items active, and detects and celebrates
// completion, with the player's records set up directly.
#include "support/SceneItems.h"
#include "support/LevelEngineFixture.h"

#include "engine/gui/ButtonDialog.h"
#include "engine/gui/GUIManager.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/flow/IngameMenuDialog.h"
#include "game/level/Barrel.h"
#include "game/level/CursorManager.h"
#include "game/level/DifferenceHandler.h"
#include "game/level/Door.h"
#include "game/level/DoorHandler.h"
#include "game/level/IngameGUI.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/PlaceItem.h"
#include "game/level/PopupItem.h"
#include "game/level/TakeItem.h"

#include "support/LoggedLines.h"

#include <QKeyEvent>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// A scene of its own, "test_level", in no world and without sprite caches: a Blank as
// background layer, a popup with a close button and an ignored group, a difference background
// and the particle layer.
const char* const testScene = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <widget id="test_level" type="Widget">
    <child id="test_level_background_main" />
    <child id="test_level_background_popup_a" />
    <child id="test_level_background_difference_b" />
    <child id="test_level_particle_layer" />
  </widget>
  <widget id="test_level_background_main" type="Blank">
    <data name="sprite" value="door" />
  </widget>
  <widget id="test_level_background_popup_a" type="Widget">
    <child id="test_level_background_popup_a_close_button" />
    <child id="test_level_background_popup_a_extra_widgets" />
    <child id="test_level_background_popup_a_inner" />
  </widget>
  <widget id="test_level_background_popup_a_close_button" type="Button" />
  <widget id="test_level_background_popup_a_extra_widgets" type="Widget" />
  <widget id="test_level_background_popup_a_inner" type="Widget" />
  <widget id="test_level_background_difference_b" type="Widget" />
  <widget id="test_level_particle_layer" type="ParticleLayer" />
</doc>
)";

// The ids are read from the layer at the moment of the call, so a test asks after the update that
// should have started an effect. They come in the layer's own order, and the callers only check
// whether one id is among them.
QStringList effectsOf(ParticleLayer* layer)
{
    QStringList ids;
    for (ParticleSystem* system : layer->getParticleSystems())
        ids << system->getId();
    return ids;
}

// Counts the emissions of a signal of the level while it lives.
struct Emissions
{
    template <typename Signal>
    Emissions(Level* level, Signal signal)
    {
        // The generic lambda accepts whatever arguments the signal carries, so one constructor
        // serves levelDone and useItemActivated alike. It holds the address of this object, so an
        // Emissions must stay where it was built: a copy would keep its own count and never see
        // another emission.
        QObject::connect(level, signal, [this](auto... arguments) {
            ++count;
            // Each argument becomes text through QVariant and the texts of one emission are joined
            // with commas, giving one entry per emission. useItemActivated("hammer") adds
            // "hammer"; a signal without arguments would still add an entry, a blank one, so
            // values stays as long as count.
            values << QStringList{QVariant(arguments).toString()...}.join(',');
        });
    }
    int count = 0;
    QStringList values;
};

} // namespace

// Most tests here write the player's records into the profile first and then build a Level,
// because the constructor and the first update act on what they find there. Input is mostly
// imitated by emitting a widget's signal directly, and level->update() is then called by hand, so
// nothing advances between two steps of a test.
class LevelTest : public LevelEngineTest
{
protected:
    // Loads the test scene's widget file and builds its level.
    std::unique_ptr<Level> buildTestScene()
    {
        QFile file(sceneDir.filePath("test_level.xml"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testScene);
        // The loader opens the file by its name, so the text must have been flushed to disk by
        // then; closing does that.
        file.close();
        GUIManager::loadWidgetFile(file.fileName(), false);
        entry = std::make_unique<LevelEntry>("test_level", "test_level");
        return std::make_unique<Level>(entry.get());
    }

    // Every item of the level found, every door open and every use item placed.
    void completeLevel1_2()
    {
        // Only the player's records change here. A level that is already built does not take them
        // up, so this has to run before the level under test is constructed. State 3 is a placed
        // use item.
        for (const QString& item : sceneItemIds("level_1_2"))
            profile->markItemFound("level_1_2", item);
        profile->setDoorOpen("door_to_level_12_1", true);
        profile->setUseItemState("gem", 3);
    }

    // Relies on the naming rule that a scene's layer is called by the scene's id plus
    // "_particle_layer", as "level_1_2_particle_layer". The result is null if there is no such
    // widget or it is of another type, and effectsOf() does not check for that. The level must
    // have a root.
    static ParticleLayer* layerOf(Level& level, const QString& id)
    {
        return qobject_cast<ParticleLayer*>(level.getRoot()->findWidget(id + "_particle_layer"));
    }

    QTemporaryDir sceneDir;
    // Kept in the fixture because Level is given a bare pointer: the entry has to outlive
    // buildTestScene(), which returns the level to the test. A test's local level is destroyed
    // before the fixture's members are.
    std::unique_ptr<LevelEntry> entry;
};

// The close button and the extra widgets group also carry the popup's id as a prefix, yet neither
// may appear among the popup ids. The expected order is that of the scene, with a nested popup
// straight after its parent.
TEST_F(LevelTest, FilesPopupsCloseButtonsAndBackgroundLayersByTheirIds)
{
    auto level = buildTestScene();
    ASSERT_NE(level->getRoot(), nullptr);
    // A widget inside a popup that carries the popup prefix is a popup of its own.
    EXPECT_EQ(level->getPopupIds(),
              QStringList({"test_level_background_popup_a", "test_level_background_popup_a_inner",
                           "test_level_background_difference_b"}));
    EXPECT_EQ(idsOf(level->getBackgrounds()), QStringList({"test_level_background_main"}));

    Widget* popup = level->getPopup("test_level_background_popup_a");
    Widget* difference = level->getPopup("test_level_background_difference_b");
    // Popups start hidden, whatever their kind; without this check the later expectations could
    // pass on a popup that had been active from the start.
    EXPECT_FALSE(popup->isActive());
    EXPECT_FALSE(difference->isActive());

    level->showPopupBackground("test_level_background_popup_a");
    EXPECT_TRUE(popup->isActive());
    EXPECT_FALSE(difference->isActive());
    // The close button is wired to close the open popup.
    QMetaObject::invokeMethod(popup->findWidget("test_level_background_popup_a_close_button"),
                              "clicked", Q_ARG(int, 0));
    EXPECT_FALSE(popup->isActive());

    level->showPopupBackground("test_level_background_difference_b");
    EXPECT_TRUE(difference->isActive());
    // An id that matches no popup still closes the one that is open: the difference background
    // shown just before goes inactive and nothing takes its place.
    level->showPopupBackground("no_such_popup");
    EXPECT_FALSE(popup->isActive());
    EXPECT_FALSE(difference->isActive());
}

TEST_F(LevelTest, ANestedPopupIsShownWithItsParent)
{
    // The final battle's cards and message are popup backgrounds inside the battle's popup.
    auto level = std::make_unique<Level>(GameData::level("level_12_1"));
    const QString battle = "level_12_1_background_popup_battle";
    ASSERT_TRUE(level->getPopupIds().contains(battle + "_card_3"));
    // One call with the parent's id has to reach the nested popups too. They are listed as popups
    // of their own, so a rule of "activate the named one, hide the others" would leave the battle
    // without its cards and message.
    level->showPopupBackground(battle);
    EXPECT_TRUE(level->getPopup(battle)->isActive());
    EXPECT_TRUE(level->getPopup(battle + "_card_3")->isActive());
    EXPECT_TRUE(level->getPopup(battle + "_dialog")->isActive());
    level->showPopupBackground(QString());
    EXPECT_FALSE(level->getPopup(battle + "_card_3")->isActive());
}

TEST_F(LevelTest, EnteringRecordsTheVisitAndRaisesTheHighestWorldOnly)
{
    // Starts from the lowest index so that the rise can be seen. World indices count from zero:
    // entering level_12_1 gives 11, and entering level_1_1 afterwards, in the first world, leaves
    // 11 alone while the current level still changes. No update is called, so the constructor does
    // the recording.
    profile->setHighestWorldIndex(0);
    auto level = std::make_unique<Level>(GameData::level("level_12_1"));
    EXPECT_EQ(profile->currentLevelId(), "level_12_1");
    EXPECT_TRUE(profile->levelEntered("level_12_1"));
    EXPECT_EQ(profile->highestWorldIndex(), 11);
    // Destroys the old level before the next is built. A plain assignment from make_unique would
    // construct the new one first, and both would exist for a moment.
    level.reset();

    level = std::make_unique<Level>(GameData::level("level_1_1"));
    EXPECT_EQ(profile->highestWorldIndex(), 11);
    EXPECT_EQ(profile->currentLevelId(), "level_1_1");
}

TEST_F(LevelTest, ACompleteSceneIsDoneAtOnceAndCelebratedOncePerPlayer)
{
    completeLevel1_2();
    auto level = std::make_unique<Level>(GameData::level("level_1_2"));
    // levelDone() from the constructor: the doors glow fully.
    for (Door* door : level->getDoors())
        EXPECT_TRUE(door->hasFullGlow()) << door->getId().toStdString();
    EXPECT_TRUE(level->isComplete());

    // Connecting after construction is early enough, because the constructor only finds the scene
    // complete; the signal and the celebration wait for the first update.
    Emissions done(level.get(), &Level::levelDone);
    level->update(0.02f);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(profile->completeParticlePlayed("level_1_2"));
    EXPECT_TRUE(effectsOf(layerOf(*level, "level_1_2")).contains("complete_scene"));
    level->update(0.02f);
    EXPECT_EQ(done.count, 1);
    level.reset();

    // A fresh level has no memory of the celebration. What keeps it silent is the profile's
    // completeParticlePlayed record, set during the first level's update, so the scene stays
    // complete but neither signals nor starts the effect again.
    level = std::make_unique<Level>(GameData::level("level_1_2"));
    Emissions again(level.get(), &Level::levelDone);
    level->update(0.02f);
    EXPECT_EQ(again.count, 0);
    EXPECT_FALSE(effectsOf(layerOf(*level, "level_1_2")).contains("complete_scene"));
}

TEST_F(LevelTest, NoCompletionIsDetectedWhileStopped)
{
    auto level = std::make_unique<Level>(GameData::level("level_1_2"));
    // Makes sure the sample player begins with an unfinished scene, so that the completion seen
    // below comes from the records added next.
    ASSERT_FALSE(level->isComplete());
    completeLevel1_2();
    // The level learns of the records through its handlers only when rebuilt; a rebuilt one
    // that is stopped waits.
    level = std::make_unique<Level>(GameData::level("level_1_2"));
    // Must come before the first update, which would otherwise emit levelDone at once. Stopping
    // only postpones the detection: the first update after setStopped(false) emits it.
    level->setStopped(true);
    Emissions done(level.get(), &Level::levelDone);
    level->update(0.02f);
    EXPECT_EQ(done.count, 0);
    level->setStopped(false);
    level->update(0.02f);
    EXPECT_EQ(done.count, 1);
}

// A dialog passes through three steps: showDialog() shows it or queues it behind the current one,
// hide() closes it, and the next update() records it and brings up the one that waited. Hiding
// alone records nothing, so each hide() here is followed by an update.
TEST_F(LevelTest, ShowsOneStoryDialogAtATimeQueuesTheNextAndRecordsEachOnceHidden)
{
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    level->showDialog("dialog_welcome");
    level->showDialog("dialog_hammer_taken");
    ButtonDialog* dialog = level->getPendingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getWidget()->getId(), "dialog_welcome");
    EXPECT_TRUE(dialog->isVisible());

    level->update(0.02f);
    // An update while the dialog is still on screen must not record it, or a player who left at
    // that point would never get to see it again.
    EXPECT_FALSE(profile->hasDialogShown("dialog_welcome"));
    dialog->hide();
    level->update(0.02f);
    EXPECT_TRUE(profile->hasDialogShown("dialog_welcome"));
    // The second request waited and shows now; a shown dialog is not shown again.
    dialog = level->getPendingDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getWidget()->getId(), "dialog_hammer_taken");
    EXPECT_FALSE(profile->hasDialogShown("dialog_hammer_taken"));
    dialog->hide();
    level->update(0.02f);
    EXPECT_TRUE(profile->hasDialogShown("dialog_hammer_taken"));
    // The welcome is on record by now, so the request is dropped and not even queued.
    level->showDialog("dialog_welcome");
    EXPECT_EQ(level->getPendingDialog(), nullptr);
}

// A story dialog without a button would hold the player: it is said when it shows, naming its
// widget file, and a click on its board or Escape closes it as a button would have, without the
// in-game menu that Escape opens elsewhere.
TEST_F(LevelTest, AStoryDialogWithoutAButtonIsSaidAndAClickOnItOrEscapeClosesIt)
{
    const QString file = sceneDir.filePath("dialogs.xml");
    QFile widgets(file);
    ASSERT_TRUE(widgets.open(QIODevice::WriteOnly));
    // Both dialogs take everything else from level_dialog_base and neither adds a Button. They
    // have separate ids because the first is recorded as shown once closed, and a recorded dialog
    // is not shown a second time.
    widgets.write(R"(<doc>
      <widget id="test_dialog_click" type="ColorPanel" base_widget="level_dialog_base">
        <child id="dialog_welcome_label" />
      </widget>
      <widget id="test_dialog_escape" type="ColorPanel" base_widget="level_dialog_base" />
    </doc>)");
    widgets.close();
    GUIManager::loadWidgetFile(file, false);
    // The welcome of the level's own script would follow the closed dialog.
    profile->addDialogShown("dialog_welcome");
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    // The order matters: the input state from before the press is stored, the key press is
    // delivered, then the GUI is updated with no time passing. sendEvent() handles the event
    // before it returns, so the press is already known to the update and the event can live on the
    // stack.
    const auto pressEscape = [] {
        GUIManager::storePreviousInputState();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(renderWindow(), &press);
        GUIManager::update(0.0f);
    };
    const struct
    {
        const char* dialog;
        // A std::function lets two lambdas of different types share the column; the second ignores
        // the board, as a key press needs no target widget.
        std::function<void(Widget*)> close;
    } cases[] = {{"test_dialog_click", [](Widget* board) { clickCentreOf(board); }},
                 {"test_dialog_escape", [&](Widget*) { pressEscape(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        LoggedLines logged;
        level->showDialog(c.dialog);
        ButtonDialog* dialog = level->getPendingDialog();
        ASSERT_NE(dialog, nullptr);
        // The message is expected from showDialog() itself, before any update, and as the only
        // error. The log is created anew for each case, so the first dialog's line cannot leak
        // into the second's comparison.
        EXPECT_EQ(logged.errorMessages(),
                  QStringList(file + ": story dialog \"" + c.dialog
                              + "\" has no Button; a click on it or Escape closes it"));
        // An update without input must leave the dialog open; otherwise the close that follows
        // would prove nothing.
        level->update(0.02f);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(level->isDialogWithoutButtonShown());

        c.close(dialog->getWidget());
        level->update(0.02f);
        EXPECT_EQ(level->getPendingDialog(), nullptr);
        EXPECT_TRUE(profile->hasDialogShown(c.dialog));
        // Escape has to be used up by the dialog. If the same press also reached the level's usual
        // handling, the menu would open as the dialog closed.
        EXPECT_FALSE(level->getIngameGUI()->getIngameMenu()->isVisible());
    }
}

TEST_F(LevelTest, ADialogWithoutADefinitionShowsNothingAndIsNotRecorded)
{
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    level->showDialog("no_such_dialog");
    EXPECT_EQ(level->getPendingDialog(), nullptr);
    // The update is where a closed dialog is recorded, so it has to run before the check that this
    // one left no record.
    level->update(0.02f);
    EXPECT_FALSE(profile->hasDialogShown("no_such_dialog"));
}

TEST_F(LevelTest, TakenUseItemsTurnActiveOnceEveryItemIsFoundAndTaken)
{
    for (const QString& item : sceneItemIds("level_1_1"))
        profile->markItemFound("level_1_1", item);
    // State 1 is taken but not yet usable and state 2 is usable. With each item found and the
    // hammer at 1, only the gem keeps the scene from making its use items usable.
    profile->setUseItemState("hammer", 1);
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    Emissions activated(level.get(), &Level::useItemActivated);

    // Taking the gem, the last open object, makes both taken use items usable.
    TakeItem* gem = nullptr;
    for (TakeItem* takeItem : level->getTakeItems())
        if (takeItem->getId() == "gem")
            gem = takeItem;
    ASSERT_NE(gem, nullptr);
    emit gem->takeItemPressed(gem);
    level->update(0.02f);
    // An ASSERT, since the next two lines index the list and QList::at() must not be called out of
    // range.
    ASSERT_EQ(activated.count, 2);
    EXPECT_EQ(activated.values.at(0), "hammer");
    EXPECT_EQ(activated.values.at(1), "gem");
    EXPECT_EQ(profile->useItemState("hammer"), 2);
    EXPECT_EQ(profile->useItemState("gem"), 2);
    EXPECT_TRUE(effectsOf(layerOf(*level, "level_1_1")).contains("inventory_starburst"));
    // Both use items are past state 1 now, so a further update finds nothing to raise and emits
    // nothing.
    level->update(0.02f);
    EXPECT_EQ(activated.count, 2);
}

TEST_F(LevelTest, TheLastFindInASceneWithoutTakeItemsStillStartsTheStarburst)
{
    // Leaves exactly one item open, so that the press below is the last find. The starburst then
    // has to start from the find alone, as no use item is taken here.
    for (const QString& item : sceneItemIds("level_12_1"))
        if (item != "item_crown")
            profile->markItemFound("level_12_1", item);
    auto level = std::make_unique<Level>(GameData::level("level_12_1"));
    Item* crown = nullptr;
    for (Item* item : level->getItems())
        if (item->getId() == "item_crown")
            crown = item;
    ASSERT_NE(crown, nullptr);
    emit crown->itemPressed(crown);
    level->update(0.02f);
    EXPECT_TRUE(effectsOf(layerOf(*level, "level_12_1")).contains("inventory_starburst"));
}

TEST_F(LevelTest, UsableUseItemsActivateTheBarrelsAndPlaceItemsThatNeedThem)
{
    profile->setUseItemState("hammer", 2);
    profile->setUseItemState("gem", 2);
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    CursorManager* cursors = level->getCursorManager();
    for (Barrel* barrel : level->getBarrels())
        EXPECT_TRUE(cursors->hasObject(barrel, CursorManager::Gear)) << barrel->getId().toStdString();
    level.reset();

    // A use item that becomes usable while the scene is shown reaches its place item.
    profile->setUseItemState("gem", 1);
    level = std::make_unique<Level>(GameData::level("level_1_2"));
    // value(0) yields null for an empty list, which the assertion reports; at(0) would abort the
    // whole run.
    PlaceItem* socket = level->getPlaceItems().value(0);
    ASSERT_NE(socket, nullptr);
    EXPECT_FALSE(level->getCursorManager()->hasObject(socket, CursorManager::Gear));
    profile->setUseItemState("gem", 2);
    // The record was changed directly and not by an update of this level, so the signal that
    // normally announces the change is emitted by hand.
    emit level->useItemActivated("gem");
    EXPECT_TRUE(level->getCursorManager()->hasObject(socket, CursorManager::Gear));
}

TEST_F(LevelTest, PopupItemsOpenTheirPopupAndTheDifferenceOverlayClosesIt)
{
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    const QString painting = "level_1_1_background_difference_painting";
    PopupItem* item = nullptr;
    for (PopupItem* popupItem : level->getPopupItems())
        if (popupItem->getBackgroundId() == painting)
            item = popupItem;
    ASSERT_NE(item, nullptr);
    emit item->popupItemPressed(item);
    EXPECT_TRUE(level->getPopup(painting)->isActive());
    EXPECT_TRUE(level->getDifferenceHandler()->isPopupActive());

    // Here closePopupBackground is a signal of the handler, answered by the level: it hides the
    // popup, and the handler must then no longer count its popup as active.
    emit level->getDifferenceHandler()->closePopupBackground();
    EXPECT_FALSE(level->getPopup(painting)->isActive());
    EXPECT_FALSE(level->getDifferenceHandler()->isPopupActive());
}

TEST_F(LevelTest, AReleaseOnTheSceneDropsTheHeldUseItem)
{
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    level->getCursorManager()->setUseItem("hammer");
    // Proves that something is held, so that the null after the release is the work of the
    // release.
    ASSERT_NE(level->getCursorManager()->getUseItem(), nullptr);
    emit level->getRoot()->released();
    EXPECT_EQ(level->getCursorManager()->getUseItem(), nullptr);
}

TEST_F(LevelTest, UseItemsLeftUnusableOnAnEarlierVisitBecomeUsableOnTheNext)
{
    // The last object was taken and the scene left before the update that would have made
    // the taken use items usable.
    for (const QString& item : sceneItemIds("level_1_1"))
        profile->markItemFound("level_1_1", item);
    profile->setUseItemState("hammer", 1);
    profile->setUseItemState("gem", 1);
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    // No press is needed: the first update finds every object done and the two use items still at
    // 1. The barrel check below shows that items made usable after construction reach the cursor
    // manager as well.
    level->update(0.02f);
    EXPECT_EQ(profile->useItemState("hammer"), 2);
    EXPECT_EQ(profile->useItemState("gem"), 2);
    EXPECT_TRUE(level->getCursorManager()->hasObject(level->getBarrels().value(0), CursorManager::Gear));

    // Nothing left to make usable: no starburst on entry.
    level = std::make_unique<Level>(GameData::level("level_1_1"));
    level->update(0.02f);
    EXPECT_FALSE(effectsOf(layerOf(*level, "level_1_1")).contains("inventory_starburst"));
}

TEST_F(LevelTest, AMissingSceneOrASceneInNoWorldBuildsWhatItCan)
{
    // Declared before the level, so the entry whose address the level receives is destroyed after
    // it.
    LevelEntry unknown("no_such_level", "no_such_level");
    auto level = std::make_unique<Level>(&unknown);
    EXPECT_EQ(level->getRoot(), nullptr);
    EXPECT_TRUE(level->getItems().isEmpty());
    // These three calls have nothing to expect; the test passes if they cope with a level that has
    // no root.
    level->update(0.02f);
    level->showPopupBackground("anything");
    level->closePopupBackground();
    level.reset();

    level = buildTestScene();
    level->update(0.02f);
    // The test scene holds no items, doors or use items, so nothing is left open and it counts as
    // complete.
    EXPECT_TRUE(level->isComplete());
}

TEST_F(LevelTest, ASceneWhoseRootCannotBeBuiltBuildsNothingAndRecordsNothingForThePlayer)
{
    // level_12_1 without the definition of its root; the rest of its widgets are still defined.
    ASSERT_TRUE(GUIManager::removeDefinition("level_12_1"));
    // Taken before the level is built, to be compared afterwards: a failed scene must leave the
    // player's place and progress, and the list of top level widgets, as they were.
    const QString currentLevel = profile->currentLevelId();
    const int highestWorld = profile->highestWorldIndex();
    const int topLevels = GUIManager::getTopLevelWidgets().size();
    auto level = std::make_unique<Level>(GameData::level("level_12_1"));
    EXPECT_EQ(level->getRoot(), nullptr);
    EXPECT_EQ(level->getIngameGUI(), nullptr);
    EXPECT_EQ(GUIManager::getTopLevelWidgets().size(), topLevels);
    // Having no open objects is not enough: unlike the scene without objects in the test above, a
    // level without a root is never complete, so the update below cannot celebrate it.
    EXPECT_FALSE(level->isComplete());
    level->update(0.02f);
    level->showDialog("dialog_welcome");
    EXPECT_EQ(level->getPendingDialog(), nullptr);
    EXPECT_EQ(profile->currentLevelId(), currentLevel);
    EXPECT_FALSE(profile->levelEntered("level_12_1"));
    EXPECT_EQ(profile->highestWorldIndex(), highestWorld);
    EXPECT_FALSE(profile->completeParticlePlayed("level_12_1"));
    // The sprite cache is loaded even though the root failed, so the destructor still has to
    // release it; the check after reset() guards that pairing.
    EXPECT_TRUE(SpriteManager::isCacheLoaded("level_12_1"));
    level.reset();
    EXPECT_FALSE(SpriteManager::isCacheLoaded("level_12_1"));
}
