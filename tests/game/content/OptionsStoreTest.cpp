// The options store: defaults with and without a store, the clamps of the volume setters and
// when they save, the full-screen, language and profile-list rules, the data directory, and
// the repair step that brings loaded profiles up to the content database.
#include "PlayerDataHome.h"

#include "support/RenderFixture.h"
#include "support/ContentDatabase.h"
#include "support/MountedPack.h"
#include "support/OpenALOutput.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/UserDataDirectory.h"
#include "engine/render/Language.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextureManager.h"
#include "game/content/DoorProgress.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"

#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

#include <limits>

namespace {

// NaN is unequal to everything, itself included, so the tests compare what the store made of it
// and never NaN itself.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The store already exists when a test body starts, which is why a create() in a test counts as
// the second one.
class OptionsStoreTest : public testing::Test
{
protected:
    // True when a save happened since the last call: the file is removed each time.
    bool savedSinceLastCheck() { return QFile::remove(home.file()); }

    // Gives the test its store and a data folder of its own, and knows the path of the save file
    // that the save check removes.
    PlayerDataHome home;
};

} // namespace

// Runs without the fixture, so there is no store. Two answers differ from those of a new store:
// the language is empty rather than "english", and the custom cursor is off rather than on.
TEST(OptionsStoreWithoutStore, GettersGiveDefaultsAndSettersDoNothing)
{
    // With a store left over from another test, the setters would change it and the checks below
    // would prove nothing.
    ASSERT_FALSE(OptionsStore::exists());
    OptionsStore::setMusicVolume(0.1f, false, true);
    OptionsStore::setCustomCursorEnabled(true);
    EXPECT_FALSE(OptionsStore::setLanguage("german", false, true));
    EXPECT_FALSE(OptionsStore::setFullScreen(false, false, true));
    OptionsStore::addProfile(nullptr);
    EXPECT_EQ(OptionsStore::soundEffectsVolume(), 1.0f);
    EXPECT_EQ(OptionsStore::musicVolume(), 0.5f);
    EXPECT_TRUE(OptionsStore::fullScreen());
    EXPECT_FALSE(OptionsStore::autoHint());
    EXPECT_TRUE(OptionsStore::language().isEmpty());
    EXPECT_FALSE(OptionsStore::customCursorEnabled());
    EXPECT_EQ(OptionsStore::currentProfile(), nullptr);
    EXPECT_TRUE(OptionsStore::profileIds().isEmpty());
    EXPECT_FALSE(OptionsStore::save());
}

TEST_F(OptionsStoreTest, ANewStoreHasTheDefaults)
{
    // 0.25 is not a default, so finding it after create() shows that the store was not replaced.
    OptionsStore::setMusicVolume(0.25f, false, false);
    OptionsStore::create();
    EXPECT_EQ(OptionsStore::musicVolume(), 0.25f) << "a second create keeps the store";
    // Only destroy() followed by create() brings the defaults back.
    OptionsStore::destroy();
    OptionsStore::create();
    EXPECT_EQ(OptionsStore::soundEffectsVolume(), 1.0f);
    EXPECT_EQ(OptionsStore::musicVolume(), 0.5f);
    EXPECT_TRUE(OptionsStore::fullScreen());
    EXPECT_FALSE(OptionsStore::autoHint());
    EXPECT_EQ(OptionsStore::language(), "english");
    EXPECT_TRUE(OptionsStore::customCursorEnabled());
}

TEST_F(OptionsStoreTest, VolumesAreClampedAndSavedOnlyWhenTheyChange)
{
    // Values are clamped to the range 0 to 1, and NaN gives each volume its own default, 0.5 or 1.
    // The NaN row follows 0.25 on purpose of the check: a setter that ignored NaN would leave 0.25
    // in both.
    const struct { float given; float music; float effects; } cases[] = {
        {1.3f, 1.0f, 1.0f}, {-0.5f, 0.0f, 0.0f}, {0.25f, 0.25f, 0.25f}, {NaN, 0.5f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f, 1.0f}};
    for (const auto& c : cases) {
        // The second argument passes the value on to the engine, the third writes the store to
        // disk. Both are off here, so only the stored value is tested.
        OptionsStore::setMusicVolume(c.given, false, false);
        OptionsStore::setSoundEffectsVolume(c.given, false, false);
        EXPECT_EQ(OptionsStore::musicVolume(), c.music) << c.given;
        EXPECT_EQ(OptionsStore::soundEffectsVolume(), c.effects) << c.given;
    }

    // Starts from 0.5 so that 1.3, clamped to 1, is a real change and gets saved.
    OptionsStore::setMusicVolume(0.5f, false, false);
    OptionsStore::setMusicVolume(1.3f, false, true);
    EXPECT_TRUE(savedSinceLastCheck());
    // The clamped value is what gets compared: 1.3 becomes 1, which is stored already, so neither
    // this call nor the next one writes a file.
    OptionsStore::setMusicVolume(1.3f, false, true);
    OptionsStore::setMusicVolume(1.0f, false, true);
    EXPECT_FALSE(savedSinceLastCheck()) << "the same value is saved once";
    OptionsStore::setSoundEffectsVolume(-0.5f, false, false);
    EXPECT_FALSE(savedSinceLastCheck());
    OptionsStore::setSoundEffectsVolume(NaN, false, true);
    EXPECT_TRUE(savedSinceLastCheck()) << "NaN gives the default 1, a change from 0";
    // NaN becomes 1 again and equals the stored value. Comparing the raw NaN would find a change,
    // and save, on each call.
    OptionsStore::setSoundEffectsVolume(NaN, false, true);
    EXPECT_FALSE(savedSinceLastCheck());
}

TEST_F(OptionsStoreTest, AppliedVolumesReachTheSoundManager)
{
    // Chosen before init(), so that the sound manager runs without sound hardware.
    useOpenALNullDevice();
    ASSERT_TRUE(SoundManager::init(false, 1, 1, true));
    // The sound manager gets the clamped 0, not the -0.5 that was passed in.
    OptionsStore::setSoundEffectsVolume(-0.5f, true, false);
    OptionsStore::setMusicVolume(NaN, true, false);
    EXPECT_EQ(SoundManager::getSoundEffectVolume(), 0.0f);
    EXPECT_EQ(SoundManager::getMusicVolume(), 0.5f);
    // 0.5 is also what a new store holds, so this value is the one that shows a change being
    // passed on.
    OptionsStore::setMusicVolume(0.75f, true, false);
    EXPECT_EQ(SoundManager::getMusicVolume(), 0.75f);
    SoundManager::shutdown();
    EXPECT_FALSE(savedSinceLastCheck());
}

// The result tells whether a switch was applied to the display, not whether the flag changed:
// without apply it is false even when the new value is stored.
TEST_F(OptionsStoreTest, FullScreenWithoutApplyStoresAndSavesWhenAsked)
{
    EXPECT_FALSE(OptionsStore::setFullScreen(true, false, true));
    EXPECT_FALSE(savedSinceLastCheck()) << "the current value does nothing";
    EXPECT_FALSE(OptionsStore::setFullScreen(false, false, false));
    EXPECT_FALSE(OptionsStore::fullScreen());
    EXPECT_FALSE(savedSinceLastCheck());
    // The flag was set to false above, so going back to true is a change and, this time, is saved.
    EXPECT_FALSE(OptionsStore::setFullScreen(true, false, true));
    EXPECT_TRUE(OptionsStore::fullScreen());
    EXPECT_TRUE(savedSinceLastCheck());
}

TEST_F(OptionsStoreTest, AnAppliedSwitchFollowsTheWindow)
{
    // The offscreen desktop is smaller than the game's window, which then opens full screen
    // and refuses to leave it.
    ASSERT_TRUE(RenderManager::create(1));
    TextureManager::create(false);
    // The texture manager is created before the window and destroyed before the render manager at
    // the end of the test.
    ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(1024, 768, 32, true), nullptr));
    // The refusal gives false and the flag stays true, to match the window. The store is still
    // saved.
    EXPECT_FALSE(OptionsStore::setFullScreen(false, true, true));
    EXPECT_TRUE(OptionsStore::fullScreen()) << "a refused switch keeps the window's state";
    EXPECT_TRUE(savedSinceLastCheck());

    // Puts the flag out of step with the window without touching the window; otherwise the next
    // call would ask for the current state and do nothing.
    OptionsStore::setFullScreen(false, false, false);
    EXPECT_TRUE(OptionsStore::setFullScreen(true, true, true));
    EXPECT_TRUE(OptionsStore::fullScreen());
    EXPECT_FALSE(savedSinceLastCheck()) << "a switch that took effect is not saved";
    TextureManager::destroy();
    RenderManager::destroy();
}

TEST_F(OptionsStoreTest, AnAppliedSwitchGoesAheadWhenTheDisplayLeftTheStoredMode)
{
    // A desktop large enough for a window; the engine then switches the display on Alt+Return
    // without telling the store, whose flag still says full screen.
    ASSERT_TRUE(RenderManager::create(1));
    TextureManager::create(false);
    // Has to come before createWindow(): 1024 by 768 fits into this desktop, so the window is able
    // to leave full screen.
    RenderSystemTestAccess::setDesktop(*RenderManager::getRenderSystem(),
                                       DisplaySettings(1920, 1080, 32, false));
    ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(1024, 768, 32, true), nullptr));
    ASSERT_TRUE(RenderManager::toggleFullscreen());
    // Makes sure of the starting point: the display is windowed now while the flag still says full
    // screen.
    ASSERT_TRUE(OptionsStore::fullScreen());

    // A check of the flag alone would drop this call as no change. The display is looked at too,
    // so the switch goes ahead and gives true.
    EXPECT_TRUE(OptionsStore::setFullScreen(true, true, true));
    EXPECT_TRUE(RenderManager::getDisplaySettings().fullScreen);
    EXPECT_FALSE(savedSinceLastCheck());
    EXPECT_FALSE(OptionsStore::setFullScreen(true, true, true)) << "display and flag agree";
    TextureManager::destroy();
    RenderManager::destroy();
}

// The store and the text manager each keep a language, and only a call with apply tries to bring
// the second into line with the first.
TEST_F(OptionsStoreTest, LanguageIsStoredAndAppliedWhenAsked)
{
    TextManager::create();
    TextManager::addLanguage(new Language("english"));
    TextManager::addLanguage(new Language("german"));
    TextManager::setLanguage("english");
    EXPECT_TRUE(OptionsStore::setLanguage("german", false, false));
    EXPECT_EQ(TextManager::getCurrentLanguage()->getId(), "english");
    EXPECT_TRUE(OptionsStore::setLanguage("german", true, true));
    EXPECT_EQ(TextManager::getCurrentLanguage()->getId(), "german");
    EXPECT_TRUE(savedSinceLastCheck());
    // No such language is loaded. The store takes the name and the call gives true, but the text
    // manager stays with "german", so the result is no proof that the language is in use.
    EXPECT_TRUE(OptionsStore::setLanguage("klingon", true, false));
    EXPECT_EQ(OptionsStore::language(), "klingon");
    EXPECT_EQ(TextManager::getCurrentLanguage()->getId(), "german");
    TextManager::destroy();

    OptionsStore::setAutoHint(true, false);
    EXPECT_TRUE(OptionsStore::autoHint());
    OptionsStore::setCustomCursorEnabled(false);
    EXPECT_FALSE(OptionsStore::customCursorEnabled());
    EXPECT_FALSE(savedSinceLastCheck());
}

TEST_F(OptionsStoreTest, ProfilesAreReplacedByIdAndRemovedWithTheCurrentMark)
{
    auto* ann = new PlayerProfile("Ann");
    auto* bob = new PlayerProfile("Bob");
    OptionsStore::addProfile(ann);
    OptionsStore::addProfile(bob);
    OptionsStore::setCurrentProfile("Ann");
    EXPECT_EQ(OptionsStore::currentProfile(), ann);

    auto* newAnn = new PlayerProfile("Ann");
    // The old "Ann" is replaced, so the pointer ann is not used after this call.
    OptionsStore::addProfile(newAnn);
    // The new profile goes to the end of the list and does not take over the old one's place.
    EXPECT_EQ(OptionsStore::profileIds(), (QStringList{"Bob", "Ann"}));
    EXPECT_EQ(OptionsStore::findProfile("Ann"), newAnn);
    // The current mark belonged to the replaced profile and does not pass to the new one with the
    // same id; a caller has to set it again.
    EXPECT_EQ(OptionsStore::currentProfile(), nullptr);
    EXPECT_EQ(OptionsStore::findProfile("ann"), nullptr);

    OptionsStore::setCurrentProfile("Bob");
    EXPECT_EQ(OptionsStore::currentProfile(), bob);
    OptionsStore::setCurrentProfile("");
    EXPECT_EQ(OptionsStore::currentProfile(), nullptr);
    // Bob is made current first, so that the unknown id can be seen to clear the mark rather than
    // leave it alone.
    OptionsStore::setCurrentProfile("Bob");
    OptionsStore::setCurrentProfile("Nobody");
    EXPECT_EQ(OptionsStore::currentProfile(), nullptr);

    // Removal goes by the object, not by its id: this profile is also called "Bob" but is not in
    // the list, so the listed Bob stays.
    PlayerProfile stranger("Bob");
    OptionsStore::removeProfile(&stranger);
    EXPECT_EQ(OptionsStore::profileIds(), (QStringList{"Bob", "Ann"}));
    OptionsStore::setCurrentProfile("Bob");
    OptionsStore::removeProfile(bob);
    EXPECT_EQ(OptionsStore::profileIds(), QStringList{"Ann"});
    EXPECT_EQ(OptionsStore::currentProfile(), nullptr);
    EXPECT_FALSE(savedSinceLastCheck());
}

TEST_F(OptionsStoreTest, TheDataDirectoryIsTheGamesFolderInTheXdgDataHome)
{
    EXPECT_EQ(OptionsStore::dataDirectory(), home.folder());
    EXPECT_FALSE(QFile::exists(home.folder())) << "nothing is made before a save";
}

TEST_F(OptionsStoreTest, AGameShippedUnderANameOfItsOwnKeepsItsPlayersInAFolderOfThatName)
{
    setUserDataFolderName("lanterns");
    // Read while the name is set. The name is global state, so it is put back before the checks
    // and later tests see the default.
    const QString folder = OptionsStore::dataDirectory();
    setUserDataFolderName(QString());
    EXPECT_EQ(folder, home.home() + "/Marrowlight/lanterns");
    EXPECT_EQ(OptionsStore::dataDirectory(), home.folder()) << "an empty name is the default";
}

// Repair adds the records that a profile lacks for the levels of the database, keeps the progress
// it has, and replaces a current level that the database does not know.
TEST_F(OptionsStoreTest, RepairGivesLoadedProfilesTheRecordsOfANewOne)
{
    auto* early = new PlayerProfile("Early");
    early->setCurrentLevelId("level_2_1");
    OptionsStore::addProfile(early);
    // The database does not exist yet, so repair must leave the profile alone; judging by an empty
    // database would make its current level look unknown.
    OptionsStore::repairProfiles();
    EXPECT_EQ(early->currentLevelId(), "level_2_1") << "no database, nothing to judge by";
    EXPECT_TRUE(early->levelIds().isEmpty());

    MountedPack pack{QMap<QString, QByteArray>{
        {"xml/levels.xml", R"(<doc><file name="xml/list.xml" /></doc>)"},
        {"xml/list.xml", R"(<levels><level id="level_1_1" world_id="world_1" />
            <level id="level_2_1" world_id="world_2" /></levels>)"},
        {"xml/widgets.xml", R"(<doc><file name="xml/scenes.xml" /></doc>)"},
        {"xml/scenes.xml", R"(<doc>
            <widget id="level_1_1" type="Widget"><child id="gate" /><child id="cup" /></widget>
            <widget id="gate" type="Door" /><widget id="cup" type="Item" />
            <widget id="level_2_1" type="Widget"><child id="vase" /></widget>
            <widget id="vase" type="Item" /></doc>)"}}};
    ASSERT_TRUE(pack.isMounted());
    // Built after the pack and, as a later local, destroyed before it.
    ContentDatabase database;

    // What a file cut short after its first level leaves.
    auto* cut = new PlayerProfile("Cut");
    // This profile knows level_1_1 and its cup, but lacks the door "gate" of that level and the
    // whole of level_2_1; its current level is in no level list.
    cut->recordLevel("level_1_1");
    cut->recordItem("level_1_1", "cup", true);
    cut->setCurrentLevelId("level_9_9");
    OptionsStore::addProfile(cut);
    auto* known = new PlayerProfile("Known");
    known->setCurrentLevelId("level_2_1");
    OptionsStore::addProfile(known);

    OptionsStore::repairProfiles();
    EXPECT_EQ(cut->levelIds(), (QStringList{"level_1_1", "level_2_1"}));
    // The found cup stays found: repair fills gaps and does not reset records.
    EXPECT_TRUE(cut->itemFound("level_1_1", "cup"));
    EXPECT_EQ(cut->itemIds("level_2_1"), QStringList{"vase"});
    ASSERT_NE(cut->doorProgress("gate"), nullptr) << "the door handler needs every door";
    // "level_9_9" is unknown, so the first level of the first world takes its place.
    EXPECT_EQ(cut->currentLevelId(), "level_1_1");
    // A known current level is kept, even where the profile had no level records at all before.
    EXPECT_EQ(known->currentLevelId(), "level_2_1");
    EXPECT_EQ(known->levelIds(), (QStringList{"level_1_1", "level_2_1"}));
    // Repair changes the profiles in memory only; writing them is left to a later save.
    EXPECT_FALSE(savedSinceLastCheck());
}
