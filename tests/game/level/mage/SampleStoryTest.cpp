// The sample game's story scripts as the build packs them: each runs from a player whose
// records meet its requirements, and its results show in the scene; the rerunnable ones are
// replayed on the next entry, quietly.
#include "game/level/mage/LevelEngineFixture.h"

#include "engine/audio/SoundManager.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/PackFileDevice.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/render/SpriteManager.h"
#include "game/content/DoorProgress.h"
#include "game/content/GameData.h"
#include "game/content/ScriptInfo.h"
#include "game/level/CursorManager.h"
#include "game/level/Door.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/PopupItem.h"
#include "support/MountedPack.h"

#include <QSet>
#include <functional>
#include <memory>

namespace {

const QString paintingPopup = "level_1_1_background_difference_painting";
const QString safePopup = "level_1_2_background_popup_safe";

void findAllDifferences(PlayerProfile* player)
{
    for (const char* difference : {"difference_chimney", "difference_bird", "difference_flower"})
        player->markDifferenceFound("level_1_1", difference);
}

// Whether a source plays the effect now.
bool isPlaying(const char* effectId)
{
    SoundSystem* system = SoundManager::system();
    SoundEffectInfo* info = system ? system->getSoundEffectInfo(effectId) : nullptr;
    return info && system->isSoundEffectPlaying(info);
}

QString pendingDialogId(const Level& level)
{
    ButtonDialog* dialog = level.getPendingDialog();
    return dialog && dialog->isVisible() ? dialog->getWidget()->getId() : QString();
}

// One story script: the player's records that meet its requirements, what the player does in
// the scene before it runs, and what the scene shows after it.
struct StoryCase
{
    const char* scriptId;
    const char* levelId;
    std::function<void(PlayerProfile*)> records;
    std::function<void(Level&)> action;
    std::function<void(Level&, PlayerProfile*)> expectScene;
};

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
        {"level_1_1_barrels_smashed", "level_1_1",
         [](PlayerProfile* p) {
             p->markBarrelSmashed("level_1_1", "barrel_left");
             p->markBarrelSmashed("level_1_1", "barrel_right");
         },
         nullptr,
         [](Level& level, PlayerProfile* p) {
             EXPECT_TRUE(findById(level.getDoors(), "door_to_level_1_2")->isOpen());
             EXPECT_TRUE(p->doorProgress("door_to_level_1_2")->open);
         }},
        {"level_1_1_key_found", "level_1_1", [](PlayerProfile* p) { p->markItemFound("level_1_1", "item_key"); },
         nullptr,
         [](Level& level, PlayerProfile*) {
             PopupItem* chest = findById(level.getPopupItems(), "chest");
             EXPECT_TRUE(chest->isClickable());
             emit chest->popupItemPressed(chest);
             EXPECT_TRUE(level.getPopup("level_1_1_background_popup_chest")->isActive());
         }},
        {"level_1_1_differences_done", "level_1_1", findAllDifferences,
         [](Level& level) { level.showPopupBackground(paintingPopup); },
         [](Level& level, PlayerProfile*) {
             EXPECT_FALSE(level.getPopup(paintingPopup)->isActive());
             PopupItem* painting = findById(level.getPopupItems(), "painting");
             EXPECT_FALSE(painting->isClickable());
             EXPECT_TRUE(level.getCursorManager()->hasObject(painting, CursorManager::MagnifyLocked));
             EXPECT_TRUE(findById(level.getItems(), "item_ring")->isClickable());
             EXPECT_TRUE(isPlaying("object_found"));
         }},
        {"level_1_2_lock_shown", "level_1_2", nullptr, [](Level& level) { level.showPopupBackground(safePopup); },
         [](Level& level, PlayerProfile*) { EXPECT_EQ(pendingDialogId(level), "dialog_lock_shown"); }},
        {"level_1_2_way_open", "level_1_2",
         [](PlayerProfile* p) {
             p->setComboLockDone(true);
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
             p->setCompleteParticlePlayed("level_1_2", true);
             p->addDialogShown("dialog_way_open");
         },
         nullptr, [](Level& level, PlayerProfile*) { EXPECT_EQ(pendingDialogId(level), "dialog_farewell"); }},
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
        auto* player = new PlayerProfile(QString("player_%1").arg(++playerCount));
        OptionsStore::addProfile(player);
        OptionsStore::setCurrentProfile(player->id());
        player->initLevelProgress();
        return player;
    }

    // Updates the level in steps of a tenth of a second until the script has run, for at most
    // five seconds.
    static void runUntilRan(Level& level, PlayerProfile* player, const QString& scriptId)
    {
        for (int frame = 0; frame < 50 && !player->hasRanScript(scriptId); ++frame)
            level.update(0.1f);
    }

    // Cuts every picture of the two scenes and the journal's page into textures for the rest
    // of the test, through copies of their sprite files under other sprite ids, which belong to
    // no cache: every later entry finds their tiles made, as it would for pictures that a cache
    // still loaded shares, instead of decoding and cutting them again.
    static void keepScenePicturesCut()
    {
        QMap<QString, QByteArray> copies;
        for (const char* name : {"level_1_1", "level_1_2", "summaries"}) {
            PackFileDevice file(QString("xml/sprites/%1.xml").arg(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            copies.insert(QString("xml/sprites/kept_%1.xml").arg(name),
                          file.readAll().replace("<sprite id=\"", "<sprite id=\"kept_"));
        }
        const MountedPack pack(copies);
        ASSERT_TRUE(pack.isMounted());
        for (const QString& copy : copies.keys())
            SpriteManager::loadSpriteFile(copy, true);
        ASSERT_TRUE(SpriteManager::hasSpriteInfo("kept_level_1_1_background"));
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
    EXPECT_EQ(requirements, QSet<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(results, QSet<int>({0, 1, 2, 3, 4, 5}));
}

TEST_F(SampleStoryTest, EachStoryScriptRunsFromItsRequirementsAndShowsItsResults)
{
    ASSERT_EQ(storyCases().size(), GameData::scriptInfos().size());
    ASSERT_NO_FATAL_FAILURE(keepScenePicturesCut());
    for (const StoryCase& c : storyCases()) {
        SCOPED_TRACE(c.scriptId);
        PlayerProfile* player = newPlayer();
        if (c.records)
            c.records(player);
        auto level = std::make_unique<Level>(GameData::level(c.levelId));
        if (c.action)
            c.action(*level);
        runUntilRan(*level, player, c.scriptId);
        ASSERT_TRUE(player->hasRanScript(c.scriptId));
        c.expectScene(*level, player);
    }
}

TEST_F(SampleStoryTest, TheRerunnableScriptsReplayQuietlyOnTheNextEntry)
{
    findAllDifferences(profile);
    profile->markItemFound("level_1_1", "item_key");
    profile->addRanScript("level_1_1_key_found");
    profile->addRanScript("level_1_1_differences_done");
    const QStringList ran = profile->ranScripts();

    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    // No click of a popup closing and no sound of the first run.
    EXPECT_FALSE(isPlaying("default_menu_click"));
    EXPECT_FALSE(isPlaying("object_found"));
    PopupItem* painting = findById(level->getPopupItems(), "painting");
    PopupItem* chest = findById(level->getPopupItems(), "chest");
    EXPECT_FALSE(painting->isClickable());
    EXPECT_TRUE(level->getCursorManager()->hasObject(painting, CursorManager::MagnifyLocked));
    EXPECT_TRUE(findById(level->getItems(), "item_ring")->isClickable());
    EXPECT_TRUE(chest->isClickable());
    EXPECT_TRUE(level->getCursorManager()->hasObject(chest, CursorManager::Magnify));
    EXPECT_EQ(profile->ranScripts(), ran);
}
