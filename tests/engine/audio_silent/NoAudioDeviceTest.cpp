// Without any audio device (OpenAL Soft with no usable driver, as on a machine without a sound
// card) the sound manager exists, stays silent and every call is harmless.
#include "engine/audio/OpenALSoundSystem.h"
#include "engine/audio/SoundManager.h"
#include "support/OpenALOutput.h"
#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include <gtest/gtest.h>

namespace {

TEST(NoAudioDeviceTest, TheBackEndStaysUninitialised)
{
    useNoOpenALDriver();
    OpenALSoundSystem system;
    system.init(10, 2);
    EXPECT_FALSE(system.isInitialised());
    // OpenAL Soft's alGetError keeps returning an error while no context is current, so a loop
    // reading until AL_NO_ERROR would never end.
    EXPECT_FALSE(system.checkError()) << "no context: nothing to drain, and no endless drain";
    EXPECT_EQ(system.playSoundEffect("object_found", 0.0f), -1);
    system.shutdown();
}

TEST(NoAudioDeviceTest, EveryManagerCallIsHarmlessAndEveryPlayGivesMinusOne)
{
    useNoOpenALDriver();
    MountedPack game(gamePackPath());
    ASSERT_TRUE(game.isMounted());
    EXPECT_TRUE(SoundManager::init(false, 10, 2, true));
    ASSERT_NE(SoundManager::instance(), nullptr);
    // A back end that cannot open its device is not offered to callers: system() is null although
    // init returned true, and the calls below must get their results without one.
    EXPECT_EQ(SoundManager::system(), nullptr);
    EXPECT_FALSE(SoundManager::isInitialised());

    SoundManager::loadSoundInfos("xml/sounds.xml");
    SoundManager::loadSoundCaches("xml/sound_cache.xml");
    SoundManager::loadSoundCache("common");
    EXPECT_FALSE(SoundManager::isSoundCacheLoaded("common"));
    // Ids from the pack and an unknown one get the same -1, so a caller needs no special case for
    // a silent machine.
    for (const char* id : {"object_found", "default_menu_click", "level_victory", "unknown"})
        EXPECT_EQ(SoundManager::playSoundEffect(id, 0.0f), -1) << id;
    EXPECT_EQ(SoundManager::playMusic("menu_music", 1.0f), -1);
    EXPECT_EQ(SoundManager::changeMusic(0, "ingame_music", 1.0f), -1);
    SoundManager::setSoundEffectVolume(0.5f);
    SoundManager::setMusicVolume(0.5f);
    // The 0.5 set above does not come back: without a back end both volumes read 0.
    EXPECT_EQ(SoundManager::getSoundEffectVolume(), 0.0f);
    EXPECT_EQ(SoundManager::getMusicVolume(), 0.0f);
    // The failed plays above return -1, so a caller may hand it straight back; 0 and 9 are the
    // first and last ids of 10 sources.
    for (int id : {-1, 0, 9}) {
        SoundManager::stopSoundEffect(id);
        SoundManager::pauseSoundEffect(id);
        SoundManager::resumeSoundEffect(id);
    }
    SoundManager::pauseAll();
    SoundManager::resumeAll();
    SoundManager::stopAllSoundEffects();
    SoundManager::stopAllMusic(0.0f);
    SoundManager::update(0.016f);
    EXPECT_FALSE(SoundManager::checkError());
    EXPECT_EQ(SoundManager::getMemoryUsage(), 0);
    EXPECT_TRUE(SoundManager::getSoundEffectIds().isEmpty());
    EXPECT_TRUE(SoundManager::getSoundCacheIds().isEmpty());
    // The loads above registered nothing, so there is nothing to remove and both calls report
    // false.
    EXPECT_FALSE(SoundManager::removeSoundCache("common"));
    EXPECT_FALSE(SoundManager::removeSoundEffectInfo("object_found"));
    SoundManager::shutdown();
    EXPECT_EQ(SoundManager::instance(), nullptr);
}

} // namespace
