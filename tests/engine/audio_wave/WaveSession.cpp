/*
 * Records what play makes audible by choosing the wave file before SoundManager::init opens the
 * device, and reads that file back after shutdown, when the pack's scope has ended too.
 */
#include "WaveSession.h"

#include "engine/audio/SoundManager.h"
#include "support/MountedPack.h"
#include "support/OpenALOutput.h"

#include <gtest/gtest.h>

WaveRecording recordSession(const QString& pack, const std::function<void()>& play)
{
    const QString wave = useOpenALWaveFile();
    {
        MountedPack mount(pack);
        EXPECT_TRUE(mount.isMounted());
        SoundManager::init(false, 10, 2, true);
        EXPECT_TRUE(SoundManager::isInitialised()) << "the wave writer did not open";
        SoundManager::loadSoundInfos("xml/sounds.xml");
        play();
        SoundManager::shutdown();
    }
    return WaveRecording(wave);
}
