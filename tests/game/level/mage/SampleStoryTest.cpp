// The sample game's story scripts as the build packs them: each runs from a player whose
// records meet its requirements, and its results show in the scene; the rerunnable ones are
// replayed on the next entry, quietly.
#include "support/LevelEngineFixture.h"

#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundSystem.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/Panel.h"
#include "engine/gui/StaticLabel.h"
#include "engine/render/Sprite.h"
#include "game/content/DoorProgress.h"
#include "game/content/GameData.h"
#include "game/content/ScriptInfo.h"
#include "game/level/CursorManager.h"
#include "game/level/Door.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/FinalBattle.h"
#include "game/level/PopupItem.h"
#include "game/level/ScriptHandler.h"

#include <QSet>
#include <functional>
#include <memory>

namespace {

// Runs the story scripts of the game data against real levels and checks what the scene shows
// afterwards. storyCases() is the table behind it: a row gives the player's records, an action in
// the scene and the checks. The parameterized test takes one row, writes the records for a new
// player, builds the level, acts, and updates until the profile lists the script as run. Another
// test keeps the table equal to the game's own list of scripts, and the last two cover replay on a
// later entry and the battle's prompt.
const QString paintingPopup = "level_1_1_background_difference_painting";
const QString chestPopup = "level_1_1_background_popup_chest";
const QString safePopup = "level_1_2_background_popup_safe";
const QString battlePopup = "level_12_1_background_popup_battle";

// Touches only the profile, so it can be called before a level exists.
void findAllDifferences(PlayerProfile* player)
{
    for (const char* difference : {"difference_chimney", "difference_bird", "difference_flower"})
        player->markDifferenceFound("level_1_1", difference);
}

// Whether a source plays the effect now.
bool isPlaying(const char* effectId)
{
    SoundSystem* system = SoundManager::system();
    // No sound system or no info for the effect counts as not playing, so the checks for silence
    // also hold without sound.
    SoundEffectInfo* info = system ? system->getSoundEffectInfo(effectId) : nullptr;
    return info && system->isSoundEffectPlaying(info);
}

// A Blank or other panel of the scene by its widget id.
Panel* scenePanel(const Level& level, const char* id)
{
    // Gives null both for an id that is not found and for a widget that is not a Panel, so callers
    // check the result before using it.
    return qobject_cast<Panel*>(level.getRoot()->findWidget(id));
}

// Whether a container of the scene shows opened: the container itself hidden and unclickable,
// so it neither pulses nor asks for clicks, and its opened look shown over it.
void expectOpened(const Level& level, PopupItem* container, const char* openedId)
{
    // A failed ASSERT leaves only this helper; the test that called it goes on with its next
    // statement.
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->isVisible());
    EXPECT_FALSE(container->isClickable());
    Panel* opened = scenePanel(level, openedId);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->getSprite()->getAlpha(), 1.0f);
    // Only the bottom edges have to meet, so the opened look may be taller. A container at y 300
    // with height 100 ends at 400; an opened look 140 high must then start at 260.
    EXPECT_EQ(opened->getY() + opened->getHeight(), container->getY() + container->getHeight());
}

// A container of the scene as it stands before the player is done with it: shown, with its
// opened look transparent over it.
void expectClosed(const Level& level, PopupItem* container, const char* openedId)
{
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->isVisible());
    Panel* opened = scenePanel(level, openedId);
    ASSERT_NE(opened, nullptr);
    // The opened look is held back by its alpha, not by its visible flag, so the alpha is what is
    // compared here.
    EXPECT_EQ(opened->getSprite()->getAlpha(), 0.0f);
}

// No item of the scene is in view while it cannot be found.
void expectHeldBackItemsHidden(Level& level, PlayerProfile*)
{
    // Only an item that is visible and not clickable fails; a hidden one passes whatever its flag.
    // The unused profile parameter gives the function the signature of expectScene, so the table
    // can name it directly.
    for (Item* item : level.getItems())
        EXPECT_TRUE(item->isClickable() || !item->isVisible()) << qPrintable(item->getId());
}

QString pendingDialogId(const Level& level)
{
    // A dialog that is pending but hidden counts as none, so a check for an empty id accepts both
    // cases.
    ButtonDialog* dialog = level.getPendingDialog();
    return dialog && dialog->isVisible() ? dialog->getWidget()->getId() : QString();
}

// One story script: the player's records that meet its requirements, what the player does in
// the scene before it runs, and what the scene shows after it.
struct StoryCase
{
    // Also serves as the name of the row's test, so it must be unique and hold only letters,
    // digits and underscores.
    const char* scriptId;
    const char* levelId;
    // Called before the level is built, so the level is entered with these records in place. Null
    // where a new player's records are enough.
    std::function<void(PlayerProfile*)> records;
    // Called once on the built level, before its first update. Null where entering the scene is
    // enough.
    std::function<void(Level&)> action;
    // Called without a check for null, so a row must supply it.
    std::function<void(Level&, PlayerProfile*)> expectScene;
    // Turns the expectation round: the script must still not be on record as run when the updates
    // are used up.
    bool endless = false;
};

// The list is built on the first call and lives to the end of the process, so references to its
// rows stay valid. A row's position is the parameter of its test.
const QList<StoryCase>& storyCases()
{
    static const QList<StoryCase> cases = {
        {"level_1_1_welcome", "level_1_1", nullptr, nullptr,
         [](Level& level, PlayerProfile*) { EXPECT_EQ(pendingDialogId(level), "dialog_welcome"); }},
        {"level_1_1_hammer_taken", "level_1_1",
         [](PlayerProfile* p) {
             p->addDialogShown("dialog_welcome");
             p->setUseItemState("hammer", 1);
         },
         nullptr,
         [](Level& level, PlayerProfile*) { EXPECT_EQ(pendingDialogId(level), "dialog_hammer_taken"); }},
        {"level_1_1_hammer_ready", "level_1_1",
         [](PlayerProfile* p) {
             p->addDialogShown("dialog_welcome");
             p->addDialogShown("dialog_hammer_taken");
             // These are all fifteen items that SampleLevelsTest lists for level_1_1, in a
             // slightly different order; the two lists have to change together.
             for (const char* item : {"item_key", "item_feather", "item_cup", "item_umbrella",
                                      "item_mushroom", "item_lens", "item_acorn", "item_scissors",
                                      "item_pear", "item_lemon", "item_anchor", "item_padlock",
                                      "item_leaf", "item_ring", "item_coin"})
                 p->markItemFound("level_1_1", item);
             p->setUseItemState("hammer", 1);
             p->setUseItemState("gem", 1);
         },
         nullptr,
         [](Level& level, PlayerProfile*) { EXPECT_EQ(pendingDialogId(level), "dialog_hammer_ready"); }},
        {"level_1_1_barrels_smashed", "level_1_1",
         [](PlayerProfile* p) {
             p->markBarrelSmashed("level_1_1", "barrel_left");
             p->markBarrelSmashed("level_1_1", "barrel_right");
         },
         nullptr,
         [](Level& level, PlayerProfile* p) {
             EXPECT_TRUE(findById(level.getDoors(), "door_to_level_1_2")->isOpen());
             // The opening has to reach the profile as well as the door in the scene, since a
             // later entry builds the scene anew from the records.
             EXPECT_TRUE(p->doorProgress("door_to_level_1_2")->open);
         }},
        {"level_1_1_key_found", "level_1_1", [](PlayerProfile* p) { p->markItemFound("level_1_1", "item_key"); },
         nullptr,
         [](Level& level, PlayerProfile*) {
             PopupItem* chest = findById(level.getPopupItems(), "chest");
             EXPECT_TRUE(chest->isClickable());
             // Sends the item's own signal in place of a mouse click, so the check covers the way
             // from the press to the popup but not the pointer hitting the chest.
             emit chest->popupItemPressed(chest);
             EXPECT_TRUE(level.getPopup("level_1_1_background_popup_chest")->isActive());
         }},
        {"level_1_1_differences_found", "level_1_1",
         [](PlayerProfile* p) {
             p->addDialogShown("dialog_welcome");
             findAllDifferences(p);
         },
         [](Level& level) { level.showPopupBackground(paintingPopup); },
         [](Level& level, PlayerProfile*) {
             // Said while the painting is still open, without the twin cross in it.
             EXPECT_EQ(pendingDialogId(level), "dialog_differences_done");
             EXPECT_TRUE(level.getPopup(paintingPopup)->isActive());
             EXPECT_FALSE(level.getRoot()->findWidget("double_cursor")->isVisible());
             EXPECT_TRUE(isPlaying("level_victory"));
         }},
        {"level_1_1_differences_done", "level_1_1",
         [](PlayerProfile* p) {
             // Takes up the story where the row before ends: the differences are found and the
             // dialog about them has been shown. What follows is the closing of the painting,
             // which that row still expects to be open.
             findAllDifferences(p);
             p->addDialogShown("dialog_differences_done");
         },
         [](Level& level) { level.showPopupBackground(paintingPopup); },
         [](Level& level, PlayerProfile*) {
             EXPECT_FALSE(level.getPopup(paintingPopup)->isActive());
             PopupItem* painting = findById(level.getPopupItems(), "painting");
             EXPECT_FALSE(painting->isClickable());
             EXPECT_TRUE(level.getCursorManager()->hasObject(painting, CursorManager::MagnifyLocked));
             Item* ring = findById(level.getItems(), "item_ring");
             // The counterpart of level_1_1_items_held_back, where a new player's ring is hidden:
             // here it must be both clickable and visible.
             EXPECT_TRUE(ring->isClickable());
             EXPECT_TRUE(ring->isVisible()) << "the ring comes out once it can be found";
         }},
        {"level_1_1_chest_emptied", "level_1_1",
         [](PlayerProfile* p) {
             p->markItemFound("level_1_1", "item_key");
             p->markItemFound("level_1_1", "item_coin");
         },
         [](Level& level) { level.showPopupBackground(chestPopup); },
         [](Level& level, PlayerProfile*) {
             EXPECT_FALSE(level.getPopup(chestPopup)->isActive());
             expectOpened(level, findById(level.getPopupItems(), "chest"), "chest_empty");
         }},
        {"level_1_2_lock_shown", "level_1_2", nullptr, [](Level& level) { level.showPopupBackground(safePopup); },
         [](Level& level, PlayerProfile*) { EXPECT_EQ(pendingDialogId(level), "dialog_lock_shown"); }},
        {"level_1_2_lock_opened", "level_1_2",
         [](PlayerProfile* p) {
             // Opening the safe's popup is also what sets off level_1_2_lock_shown in the row
             // above. That script and its dialog therefore go on record first, and the dialog
             // expected to be pending is the one about the opened lock.
             p->addRanScript("level_1_2_lock_shown");
             p->addDialogShown("dialog_lock_shown");
             p->setComboLockDone(true);
         },
         [](Level& level) { level.showPopupBackground(safePopup); },
         [](Level& level, PlayerProfile*) {
             EXPECT_EQ(pendingDialogId(level), "dialog_lock_opened");
             EXPECT_TRUE(level.getPopup(safePopup)->isActive());
             EXPECT_TRUE(isPlaying("level_victory"));
         }},
        {"level_1_2_safe_opened", "level_1_2",
         [](PlayerProfile* p) {
             p->addRanScript("level_1_2_lock_shown");
             p->setComboLockDone(true);
             // With this dialog on record as shown, the script goes one step further than in the
             // row before: the popup closes and the safe shows its opened look.
             p->addDialogShown("dialog_lock_opened");
         },
         [](Level& level) { level.showPopupBackground(safePopup); },
         [](Level& level, PlayerProfile*) {
             EXPECT_FALSE(level.getPopup(safePopup)->isActive());
             expectOpened(level, findById(level.getPopupItems(), "safe"), "safe_open");
         }},
        {"level_1_2_way_open", "level_1_2",
         [](PlayerProfile* p) {
             // Both puzzles of the scene go on record here, the lock as done and the gem through
             // its state; no action is needed, as updates alone let the script run.
             p->setComboLockDone(true);
             p->addDialogShown("dialog_lock_opened");
             p->setUseItemState("gem", 3);
         },
         nullptr,
         [](Level& level, PlayerProfile* p) {
             EXPECT_TRUE(findById(level.getDoors(), "door_to_level_12_1")->isOpen());
             EXPECT_TRUE(p->doorProgress("door_to_level_12_1")->open);
             EXPECT_EQ(pendingDialogId(level), "dialog_way_open");
         }},
        {"level_1_2_farewell", "level_1_2",
         [](PlayerProfile* p) {
             // Set directly in the records, so the scene need not be completed and celebrated
             // first.
             p->setCompleteParticlePlayed("level_1_2", true);
             p->addDialogShown("dialog_way_open");
         },
         nullptr, [](Level& level, PlayerProfile*) { EXPECT_EQ(pendingDialogId(level), "dialog_farewell"); }},
        // Watches the battle for as long as the hall is played, so it never ends.
        {"level_12_1_battle_prompt", "level_12_1", nullptr,
         [](Level& level) { level.showPopupBackground(battlePopup); },
         [](Level& level, PlayerProfile*) {
             // Checked after the full five seconds of updates, with the script still not on record
             // as run.
             EXPECT_TRUE(level.getScriptHandler()->hasRunningScripts());
         },
         true},
        // A new player's first entry of each scene.
        {"level_1_1_items_held_back", "level_1_1", nullptr, nullptr,
         [](Level& level, PlayerProfile* p) {
             EXPECT_FALSE(findById(level.getItems(), "item_ring")->isVisible());
             expectHeldBackItemsHidden(level, p);
             expectClosed(level, findById(level.getPopupItems(), "chest"), "chest_empty");
         }},
        {"level_1_2_items_held_back", "level_1_2", nullptr, nullptr,
         [](Level& level, PlayerProfile* p) {
             expectHeldBackItemsHidden(level, p);
             expectClosed(level, findById(level.getPopupItems(), "safe"), "safe_open");
         }},
        {"level_12_1_items_held_back", "level_12_1", nullptr, nullptr, expectHeldBackItemsHidden},
    };
    return cases;
}

} // namespace

class SampleStoryTest : public LevelEngineTest
{
protected:
    // A new player, current, with the records of a new player.
    PlayerProfile* newPlayer()
    {
        // The counter keeps the ids of players made within one test apart.
        auto* player = new PlayerProfile(QString("player_%1").arg(++playerCount));
        // The current profile is chosen by its id, so the player has to be in the store before
        // that call.
        OptionsStore::addProfile(player);
        OptionsStore::setCurrentProfile(player->id());
        player->initLevelProgress();
        return player;
    }

    // Updates the level in steps of a tenth of a second until the script has run, for at most
    // five seconds.
    static void runUntilRan(Level& level, PlayerProfile* player, const QString& scriptId)
    {
        // Fifty steps of 0.1 s make the five seconds. Reaching the limit is not reported here, so
        // the caller has to ask hasRanScript() itself; an endless script uses up all fifty steps.
        for (int frame = 0; frame < 50 && !player->hasRanScript(scriptId); ++frame)
            level.update(0.1f);
    }

    int playerCount = 0;
};

TEST_F(SampleStoryTest, TheStoryUsesEveryRequirementAndResultType)
{
    QSet<int> requirements;
    QSet<int> results;
    for (const QString& id : GameData::scriptInfos()) {
        for (const ScriptRequirement& requirement : GameData::scriptInfo(id)->getRequirements())
            requirements << requirement.type;
        for (const ScriptResult& result : GameData::scriptInfo(id)->getResults())
            results << result.type;
    }
    // The sets must match exactly. Dropping the last script that uses type 8 fails, and so does
    // adding one that uses a type 9.
    EXPECT_EQ(requirements, QSet<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(results, QSet<int>({0, 1, 2, 3, 4, 5}));
}

TEST_F(SampleStoryTest, TheTableHoldsEveryStoryScriptOnce)
{
    QSet<QString> tabled;
    for (const StoryCase& c : storyCases())
        tabled << c.scriptId;
    // The set folds repeated ids together: if one of the 17 rows repeated another's id, 16 ids
    // would stand against 17 rows.
    EXPECT_EQ(tabled.size(), storyCases().size());
    const QStringList scripts = GameData::scriptInfos();
    // Works both ways: a script without a row fails, and so does a row for a script that the game
    // data does not have.
    EXPECT_EQ(tabled, QSet<QString>(scripts.begin(), scripts.end()));
}

// Each script of the table in a process of its own, so that the scenes' entries spread over the
// run's processors.
class SampleStoryScriptTest : public SampleStoryTest, public testing::WithParamInterface<int>
{
};

TEST_P(SampleStoryScriptTest, RunsFromItsRequirementsAndShowsItsResults)
{
    const StoryCase& c = storyCases().at(GetParam());
    PlayerProfile* player = newPlayer();
    if (c.records)
        c.records(player);
    // Built after the records are written and before the action, which needs the scene's popups.
    auto level = std::make_unique<Level>(GameData::level(c.levelId));
    if (c.action)
        c.action(*level);
    runUntilRan(*level, player, c.scriptId);
    // One check for both kinds of row: an ordinary one (endless false) needs the script on record
    // as run, an endless one (true) needs it not to be.
    ASSERT_NE(player->hasRanScript(c.scriptId), c.endless);
    c.expectScene(*level, player);
}

// The range leaves out its upper end, so 17 rows give the parameters 0 to 16, each a valid index
// for at().
INSTANTIATE_TEST_SUITE_P(StoryScripts, SampleStoryScriptTest,
                         testing::Range(0, int(storyCases().size())),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(storyCases().at(info.param).scriptId);
                         });

TEST_F(SampleStoryTest, TheRerunnableScriptsReplayQuietlyOnTheNextEntry)
{
    findAllDifferences(profile);
    profile->markItemFound("level_1_1", "item_key");
    profile->markItemFound("level_1_1", "item_coin");
    profile->addDialogShown("dialog_differences_done");
    // On record as run before the level is built, so what the scene shows below comes from a
    // replay and not from a first run.
    for (const char* script : {"level_1_1_key_found", "level_1_1_differences_found",
                               "level_1_1_differences_done", "level_1_1_chest_emptied",
                               "level_1_1_items_held_back"})
        profile->addRanScript(script);
    // A copy taken before the entries, to show at the end of each round that a replay neither adds
    // to the list nor reorders it.
    const QStringList ran = profile->ranScripts();

    // The level lives inside the loop, so each round is an entry of its own; the second one keeps
    // the records of the first and adds the found ring.
    for (const bool ringFound : {false, true}) {
        SCOPED_TRACE(ringFound ? "ring found" : "ring not found");
        if (ringFound)
            profile->markItemFound("level_1_1", "item_ring");
        // No update follows, so the replay has to be finished by the time the constructor returns.
        auto level = std::make_unique<Level>(GameData::level("level_1_1"));
        // No click of a popup closing and no sound of the first run.
        EXPECT_FALSE(isPlaying("default_menu_click"));
        EXPECT_FALSE(isPlaying("level_victory"));
        EXPECT_EQ(pendingDialogId(*level), "");
        PopupItem* painting = findById(level->getPopupItems(), "painting");
        EXPECT_FALSE(painting->isClickable());
        EXPECT_TRUE(level->getCursorManager()->hasObject(painting, CursorManager::MagnifyLocked));
        Item* ring = findById(level->getItems(), "item_ring");
        EXPECT_TRUE(ring->isClickable());
        EXPECT_EQ(ring->isVisible(), !ringFound) << "a found ring stays gone, an unfound one shown";
        expectOpened(*level, findById(level->getPopupItems(), "chest"), "chest_empty");
        EXPECT_EQ(profile->ranScripts(), ran);
    }
}

TEST_F(SampleStoryTest, TheBattleAsksForAPickOnceTheCardsComeToRest)
{
    auto level = std::make_unique<Level>(GameData::level("level_12_1"));
    level->showPopupBackground(battlePopup);
    FinalBattle* battle = level->getFinalBattle();
    ASSERT_NE(battle, nullptr);
    auto* label = qobject_cast<StaticLabel*>(
        level->getRoot()->findWidget("level_12_1_background_popup_battle_dialog"));
    ASSERT_NE(label, nullptr);
    // Both parts count: an inactive label may still hold the text, and an active one may show
    // another.
    const auto asking = [label] {
        return label->isActive() && label->getString() == "final_battle_pick";
    };
    const float frameTime = 1.0f / 60;

    // The second round goes on from the first one's pick, so the prompt has to go away and come
    // back in the same battle.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Not while the cards are shown, turned or moving.
        int frames = 0;
        // The limit of 1200 frames is 20 seconds of game time and keeps a battle that never comes
        // to rest from hanging the test.
        for (; battle->getState() != FinalBattle::AwaitPick && frames < 60 * 20; ++frames) {
            level->update(frameTime);
            // Runs after the update that reaches AwaitPick too, so the prompt may come at the
            // earliest one frame after the state changes.
            ASSERT_FALSE(asking()) << "state " << battle->getState();
        }
        // Tells a battle that came to rest from a loop that ran into its limit.
        ASSERT_EQ(battle->getState(), FinalBattle::AwaitPick);
        // Soon after they come to rest.
        for (frames = 0; !asking() && frames < 30; ++frames)
            level->update(frameTime);
        EXPECT_TRUE(asking()) << "half a second after the cards stopped";
        // Gone once the pick turns a card over.
        battle->cardClicked(battle->getRightCard()); // card k carries button id k
        // The prompt has three frames, a twentieth of a second, to disappear after the pick.
        for (frames = 0; frames < 3; ++frames)
            level->update(frameTime);
        EXPECT_FALSE(asking());
    }
}
