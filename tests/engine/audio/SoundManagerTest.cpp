// The sound manager's life cycle and the sample game's sounds in done.yay.
#include "AudioFixture.h"

namespace {

using SoundManagerTest = AudioTest;

TEST_F(SoundManagerTest, ASecondInitKeepsTheFirstManagerAndBackEnd)
{
    SoundManager* manager = SoundManager::instance();
    SoundSystem* system = SoundManager::system();
    EXPECT_FALSE(SoundManager::init(false, 3, 1, false));
    // True as the first argument makes a manager without a back end when none exists yet; here it
    // must not take the existing back end away.
    EXPECT_FALSE(SoundManager::init(true, 3, 1, false));
    EXPECT_EQ(SoundManager::instance(), manager);
    EXPECT_EQ(SoundManager::system(), system);
    // Both calls asked for 3, so a count still at 10 shows that the back end was not resized.
    EXPECT_EQ(backEnd()->getEffectCount(), 10);
}

TEST_F(SoundManagerTest, AfterShutdownEveryCallIsANoOpAgain)
{
    SoundManager::loadSoundCache("common");
    ASSERT_EQ(SoundManager::playSoundEffect("hum", 1.0f), 0);
    SoundManager::shutdown();
    // The whole list is compared, so exactly one stop is expected, for the id 0 that the play
    // above returned.
    EXPECT_EQ(stops, QList<int>({0})) << "the playing effect stopped at shutdown";
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_FALSE(SoundManager::isInitialised());
    EXPECT_EQ(SoundManager::playSoundEffect("hum", 1.0f), -1);
    EXPECT_TRUE(SoundManager::getSoundEffectIds().isEmpty());
    EXPECT_EQ(SoundManager::getMemoryUsage(), 0);
    SoundManager::stopAllSoundEffects();
    SoundManager::update(0.1f);
    EXPECT_FALSE(SoundManager::checkError());
    SoundManager::shutdown();
}

TEST_F(SoundManagerTest, MusicCallsReachTheMusicThread)
{
    EXPECT_TRUE(SoundManager::hasMusicStream("menu"));
    EXPECT_EQ(SoundManager::playMusic("menu", 1.0f), 0);
    // With -1 there is no stream to change, so the music takes the free stream 1. Stream 0 is held
    // by the play above, which is why the next play gets -1.
    EXPECT_EQ(SoundManager::changeMusic(-1, "menu", 1.0f), 1);
    EXPECT_EQ(SoundManager::playMusic("menu", -1.0f), -1) << "both streams are taken";
    SoundManager::stopMusic(0, 0.0f);
    SoundManager::stopAllMusic(0.0f);
    SoundManager::pauseMusic(0);
    SoundManager::resumeMusic(0);
    EXPECT_FALSE(SoundManager::checkError());
}

TEST(SoundManagerLifeTest, NoSoundMakesAManagerWithoutBackEnd)
{
    useOpenALNullDevice();
    // False comes back although a manager now exists, so the result does not tell whether there is
    // an instance.
    EXPECT_FALSE(SoundManager::init(true, 10, 2, true));
    ASSERT_NE(SoundManager::instance(), nullptr);
    EXPECT_EQ(SoundManager::system(), nullptr);
    SoundManager::loadSoundInfos("xml/sounds.xml");
    EXPECT_EQ(SoundManager::playSoundEffect("tone", 0.0f), -1);
    EXPECT_EQ(SoundManager::getSoundEffectVolume(), 0.0f);
    EXPECT_EQ(SoundManager::getMusicVolume(), 0.0f);
    EXPECT_TRUE(SoundManager::getSoundCacheIds().isEmpty());
    // The manager is static state and no fixture ends it here: left alive, it would make the next
    // test's init return false.
    SoundManager::shutdown();
    EXPECT_EQ(SoundManager::instance(), nullptr);
}

TEST(SoundManagerLifeTest, NoSourcesAndNoStreamsLeavesTheBackEndOut)
{
    useOpenALNullDevice();
    // True does not mean sound: with 0 sources and 0 streams there is still no back end, and
    // isInitialised is what tells.
    EXPECT_TRUE(SoundManager::init(false, 0, 0, true));
    EXPECT_EQ(SoundManager::system(), nullptr);
    EXPECT_FALSE(SoundManager::isInitialised());
    SoundManager::shutdown();
}

TEST(SampleGameSoundsTest, EveryEffectOfTheCommonCacheLoadsAndPlays)
{
    useOpenALNullDevice();
    MountedPack game(gamePackPath());
    ASSERT_TRUE(game.isMounted());
    ASSERT_TRUE(SoundManager::init(false, 10, 2, true));
    SoundManager::loadSoundInfos("xml/sounds.xml");
    SoundManager::loadSoundCaches("xml/sound_cache.xml");
    SoundManager::loadSoundCache("common");
    const QStringList effects = {"object_found", "default_menu_click", "locked_door", "door_open",
                                 "walking_through_door", "object_placed", "click_popup",
                                 "barrel_break", "level_victory"};
    EXPECT_EQ(SoundManager::getSoundEffectIds(), effects);
    EXPECT_EQ(SoundManager::getMusicStreamIds(), QStringList({"menu_music", "ingame_music"}));
    // Nine plays fit in the 10 sources given to init, so each takes the next id: object_found gets
    // 0 and level_victory 8. The order of the list therefore matters here as well as in the
    // comparison above.
    for (int i = 0; i < effects.size(); ++i)
        EXPECT_EQ(SoundManager::playSoundEffect(effects[i], 0.0f), i) << effects[i].toStdString();
    EXPECT_GT(SoundManager::getMemoryUsage(), 0);
    SoundManager::shutdown();
}

} // namespace
