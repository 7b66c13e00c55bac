// What the music thread really plays, read back from OpenAL Soft's wave writer: fades rising and
// falling over their times, a change of music, a loop without a gap and the music volume. Each
// case runs in a session of its own (the file is complete when the device closes).
#include "WaveSession.h"

#include "engine/audio/SoundManager.h"
#include "support/PackBuilder.h"
#include "support/SoundFiles.h"

#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Below this the recording counts as silence (the tones peak at 0.5).
constexpr float silence = 0.02f;
// The length of the windows of an envelope, in seconds.
constexpr double window = 0.05;

const char* const musicXml = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <music_stream id="low" file_name="music/low.ogg" loop="true" />
  <music_stream id="high" file_name="music/high.ogg" loop="true" />
</doc>
)";

QString musicPack()
{
    static PackBuilder builder;
    static const QString path = [] {
        builder.addFile("xml/sounds.xml", musicXml);
        // Whole numbers of periods, so that the loop joins without a step.
        builder.addFile("music/low.ogg", loopToneOgg(440.0f, 0.5f));
        builder.addFile("music/high.ogg", loopToneOgg(880.0f, 0.5f));
        return builder.build();
    }();
    return path;
}

// The envelope of the recording from its first sound on.
std::vector<double> envelopeFromOnset(const WaveRecording& wave)
{
    return wave.section(wave.soundStart(silence), wave.soundEnd(silence)).envelope(window);
}

// The time in seconds from the first window to the first one at or above the level.
double timeToReach(const std::vector<double>& envelope, double level)
{
    const auto it = std::find_if(envelope.begin(), envelope.end(),
                                 [=](double peak) { return peak >= level; });
    return double(it - envelope.begin()) * window;
}

// Whether every window is at least the previous one less the tolerance (rising), or at most
// it plus the tolerance (falling).
bool isMonotone(const std::vector<double>& envelope, bool rising, double tolerance)
{
    for (size_t i = 1; i < envelope.size(); ++i) {
        const double step = envelope[i] - envelope[i - 1];
        if ((rising ? -step : step) > tolerance)
            return false;
    }
    return true;
}

TEST(MusicWaveTest, AFadeInRisesFromSilenceOverItsTime)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 1.0f);
        QThread::msleep(1700);
    });
    ASSERT_TRUE(wave.isValid());
    const std::vector<double> envelope = envelopeFromOnset(wave);
    ASSERT_GT(envelope.size(), 20u);
    const double full = *std::max_element(envelope.begin(), envelope.end());
    EXPECT_GT(full, 0.4) << "the tone peaks at 0.5";
    EXPECT_LT(envelope.front(), 0.25 * full) << "the fade-in starts near silence";
    EXPECT_NEAR(timeToReach(envelope, 0.5 * full), 0.4, 0.15);
    EXPECT_NEAR(timeToReach(envelope, 0.95 * full), 0.9, 0.15);
    EXPECT_TRUE(isMonotone(envelope, true, 0.05 * full));
}

TEST(MusicWaveTest, AFadeOutFallsToSilenceOverItsTime)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        QThread::msleep(600);
        SoundManager::stopMusic(0, 1.0f);
        QThread::msleep(1400);
    });
    ASSERT_TRUE(wave.isValid());
    const std::vector<double> envelope = envelopeFromOnset(wave);
    const double full = *std::max_element(envelope.begin(), envelope.end());
    EXPECT_GT(full, 0.4);
    // From the last window at full volume to the end of the sound.
    const auto lastFull = std::find_if(envelope.rbegin(), envelope.rend(),
                                       [=](double peak) { return peak >= 0.95 * full; });
    const std::vector<double> fall(lastFull.base() - 1, envelope.end());
    EXPECT_NEAR(double(fall.size()) * window, 1.0, 0.15);
    EXPECT_TRUE(isMonotone(fall, false, 0.05 * full));
    EXPECT_NEAR(fall[fall.size() / 2] / full, 0.5, 0.15);
}

TEST(MusicWaveTest, AChangeFadesTheOldMusicOutAndTheNewOneIn)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        QThread::msleep(600);
        SoundManager::changeMusic(0, "high", 0.5f);
        QThread::msleep(1700);
    });
    ASSERT_TRUE(wave.isValid());
    const double start = wave.soundStart(silence);
    const double end = wave.soundEnd(silence);
    EXPECT_NEAR(wave.section(start, start + 0.4).toneFrequency(silence), 440.0, 4.4);
    EXPECT_NEAR(wave.section(end - 0.4, end).toneFrequency(silence), 880.0, 8.8);
    // Between the two, the sound falls to near silence and rises again.
    const std::vector<double> envelope = envelopeFromOnset(wave);
    const double full = *std::max_element(envelope.begin(), envelope.end());
    const auto quietest = std::min_element(envelope.begin(), envelope.end());
    EXPECT_LT(*quietest, 0.2 * full);
    const double dip = double(quietest - envelope.begin()) * window;
    EXPECT_GT(dip, 0.8) << "after the old music's 0.5 s at full volume and part of its fade";
    EXPECT_NEAR(timeToReach(std::vector<double>(quietest, envelope.end()), 0.95 * full), 0.45,
                0.2) << "the new music rose over half a second";
    EXPECT_TRUE(isMonotone(std::vector<double>(quietest, envelope.end()), true, 0.05 * full));
}

TEST(MusicWaveTest, ALoopGoesOnWithoutAGap)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        QThread::msleep(1800);  // three and a half times the file
    });
    ASSERT_TRUE(wave.isValid());
    EXPECT_GT(wave.soundedSeconds(silence), 1.5);
    const WaveRecording steady = wave.section(wave.soundStart(silence) + 0.05,
                                              wave.soundEnd(silence) - 0.05);
    // Windows of 10 ms hold four periods of the tone: a gap of a few milliseconds shows.
    const std::vector<double> envelope = steady.envelope(0.01);
    const double full = *std::max_element(envelope.begin(), envelope.end());
    EXPECT_GT(*std::min_element(envelope.begin(), envelope.end()), 0.8 * full);
    EXPECT_NEAR(steady.toneFrequency(silence), 440.0, 4.4);
}

TEST(MusicWaveTest, TheMusicVolumeScalesTheMusic)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        QThread::msleep(700);
        SoundManager::setMusicVolume(0.5f);
        QThread::msleep(600);
    });
    ASSERT_TRUE(wave.isValid());
    const double start = wave.soundStart(silence);
    const double end = wave.soundEnd(silence);
    const double loud = wave.section(start + 0.05, start + 0.45).peak(silence);
    const double soft = wave.section(end - 0.4, end - 0.05).peak(silence);
    EXPECT_GT(loud, 0.4);
    EXPECT_NEAR(soft / loud, 0.5, 0.05);
}

TEST(MusicWaveTest, TheSampleGamesMusicLoopsPlayFromTheGamePack)
{
    const WaveRecording wave = recordSession(gamePackPath(), [] {
        ASSERT_EQ(SoundManager::playMusic("menu_music", 0.0f), 0);
        QThread::msleep(800);
        ASSERT_EQ(SoundManager::changeMusic(0, "ingame_music", 0.0f), 0);
        QThread::msleep(800);
    });
    ASSERT_TRUE(wave.isValid());
    const double start = wave.soundStart(silence);
    const double end = wave.soundEnd(silence);
    EXPECT_GT(end - start, 1.2) << "both loops sounded, one after the other";
    EXPECT_GT(wave.section(start, start + 0.5).peak(silence), 0.1) << "menu_music";
    EXPECT_GT(wave.section(end - 0.5, end).peak(silence), 0.1) << "ingame_music";
}

} // namespace
