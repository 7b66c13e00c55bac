// The two services every script sees: "SoundManager" on a real sound manager (OpenAL Soft's
// null device) and "Log".

#include "ScriptFixture.h"

#include "engine/audio/SoundManager.h"
#include "support/OpenALOutput.h"

TEST_F(ScriptTest, TheSoundManagerPlaysNothingWhilePlayingIsDisabledButSetsVolumes)
{
    // The null device has to be selected before init(), which opens the output.
    useOpenALNullDevice();
    ASSERT_TRUE(SoundManager::init(false, 4, 2, true));
    ASSERT_TRUE(SoundManager::isInitialised()) << "OpenAL's null device did not open";
    // Both volumes start at 1.0, so the 0.2 and 0.4 checked below can only come from silence().
    SoundManager::setMusicVolume(1.0f);
    SoundManager::setSoundEffectVolume(1.0f);

    // play() joins its three results into one string, so a single comparison checks them all.
    auto script = load("function play() {\n"
                       "  return [SoundManager.playSoundEffect('object_found'),\n"
                       "          SoundManager.playMusic('menu_music', 1.0),\n"
                       "          SoundManager.changeMusic(0, 'menu_music', 1.0)].join(' ');\n"
                       "}\n"
                       "function silence() {\n"
                       "  SoundManager.playingEnabled = false;\n"
                       "  SoundManager.musicVolume = 0.2; SoundManager.soundEffectVolume = 0.4;\n"
                       "  SoundManager.stopSoundEffect(0); SoundManager.stopMusic(0, 0);\n"
                       "  return play();\n"
                       "}\n");
    // Ids the sound manager does not know: what the sound manager says.
    EXPECT_EQ("-1 -1 -1", script->getGlobal("play").call().toString());
    // A throw from either stop call on 0 would end silence() before it returned this string.
    EXPECT_EQ("-1 -1 -1", script->getGlobal("silence").call().toString());
    EXPECT_FLOAT_EQ(0.2f, SoundManager::getMusicVolume());
    EXPECT_FLOAT_EQ(0.4f, SoundManager::getSoundEffectVolume());
    // 0.2 held as a float reads back as about 0.200000003, hence the tolerance.
    EXPECT_NEAR(0.2, script->getGlobal("SoundManager").property("musicVolume").toNumber(), 1e-6);
    EXPECT_FALSE(script->getGlobal("SoundManager").property("playingEnabled").toBool());

    // The flag belongs to the one script.
    auto other = load("");
    // Loaded after the first script cleared its flag, so a flag kept in the shared manager would
    // read false here.
    EXPECT_TRUE(other->getGlobal("SoundManager").property("playingEnabled").toBool());
    // The manager is static and would otherwise stay initialised for later tests; both scripts
    // outlive this call.
    SoundManager::shutdown();
}

TEST_F(ScriptTest, TheLogTakesMessagesAndChangesNothing)
{
    auto script = load("function init() { Log.error('e'); Log.warn('w'); Log.info('i'); Log.debug('d'); }");
    script->init();
    // A throw from any of the four calls would have been recorded here.
    EXPECT_FALSE(script->hasError());
    EXPECT_TRUE(logLines.isEmpty());
}
