// What the music thread really plays, read back from OpenAL Soft's wave writer: fades rising and
// falling over their times, a change of music, a loop without a gap and the music volume. Each
// case runs in a session of its own (the file is complete when the device closes).
#include "WaveSession.h"

#include "engine/audio/MusicThread.h"
#include "engine/audio/OpenALSoundSystem.h"
#include "engine/audio/SoundManager.h"
#include "support/PackBuilder.h"
#include "support/SoundFiles.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// How far a fade's times may stray: the thread steps fades once a pass, every 100 ms when the
// machine is idle and later when it is busy.
constexpr double passes = 0.25;
// The length of the windows of an envelope, in seconds.
constexpr double window = 0.05;

const char* const musicXml = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <music_stream id="low" file_name="music/low.ogg" loop="true" />
  <music_stream id="high" file_name="music/high.ogg" loop="true" />
  <music_stream id="once" file_name="music/once.ogg" />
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
        // Longer than the four buffers queued at once, so it is refilled on the way.
        builder.addFile("music/once.ogg", loopToneOgg(440.0f, 1.5f));
        return builder.build();
    }();
    return path;
}

// The envelope of the recording from its first sound on.
std::vector<double> envelopeFromOnset(const WaveRecording& wave)
{
    const float silence = WaveRecording::silence;
    return wave.section(wave.soundStart(silence), wave.soundEnd(silence)).envelope(window);
}

// The time in seconds from the first window to the first one at or above the level.
double timeToReach(const std::vector<double>& envelope, double level)
{
    const auto it = std::find_if(envelope.begin(), envelope.end(),
                                 [=](double peak) { return peak >= level; });
    return double(it - envelope.begin()) * window;
}

// The envelope as text, for the message of a failed check.
std::string describe(const std::vector<double>& envelope)
{
    std::string text;
    for (double peak : envelope)
        text += std::to_string(int(peak * 100.0)) + " ";
    return text;
}

// Waits until stream 0 of the music thread satisfies done; whether it did within 5 s.
bool waitForStream(const std::function<bool(const MusicStream::Status&)>& done)
{
    MusicThread* thread = static_cast<OpenALSoundSystem*>(SoundManager::system())->getMusicThread();
    QElapsedTimer timer;
    timer.start();
    while (!done(thread->getStreamStatus(0))) {
        if (timer.elapsed() > 5000)
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool isSteady(const MusicStream::Status& s)
{
    return s.fadeState == MusicStream::Steady;
}

bool isFree(const MusicStream::Status& s)
{
    return s.state == MusicStream::Free;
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
        EXPECT_TRUE(waitForStream(isSteady));
        QThread::msleep(300);
    });
    ASSERT_TRUE(wave.isValid());
    const std::vector<double> envelope = envelopeFromOnset(wave);
    SCOPED_TRACE(describe(envelope));
    ASSERT_GT(envelope.size(), 10u);
    const double full = *std::max_element(envelope.begin(), envelope.end());
    EXPECT_GT(full, 0.4) << "the tone peaks at 0.5";
    // Timed between levels rather than from the first sound, which waits for the thread's
    // first fade step: in steps of a tenth, 0.3 comes at 0.3 s, 0.8 at 0.8 s and 1.0 at 1 s.
    EXPECT_LT(envelope.front(), 0.75 * full) << "the fade-in starts near silence";
    const double quarter = timeToReach(envelope, 0.25 * full);
    EXPECT_NEAR(timeToReach(envelope, 0.75 * full) - quarter, 0.5, passes);
    EXPECT_NEAR(timeToReach(envelope, 0.95 * full) - quarter, 0.7, passes);
    EXPECT_TRUE(isMonotone(envelope, true, 0.05 * full)) << "no loud start before the fade";
}

TEST(MusicWaveTest, AFadeOutFallsToSilenceOverItsTime)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        EXPECT_TRUE(waitForStream(isSteady));
        QThread::msleep(400);
        SoundManager::stopMusic(0, 1.0f);
        EXPECT_TRUE(waitForStream(isFree));
        QThread::msleep(100);
    });
    ASSERT_TRUE(wave.isValid());
    const std::vector<double> envelope = envelopeFromOnset(wave);
    SCOPED_TRACE(describe(envelope));
    const double full = *std::max_element(envelope.begin(), envelope.end());
    EXPECT_GT(full, 0.4);
    // From the last window at full volume to the end of the sound.
    const auto lastFull = std::find_if(envelope.rbegin(), envelope.rend(),
                                       [=](double peak) { return peak >= 0.95 * full; });
    const std::vector<double> fall(lastFull.base() - 1, envelope.end());
    EXPECT_NEAR(double(fall.size()) * window, 1.0, passes);
    EXPECT_TRUE(isMonotone(fall, false, 0.05 * full));
    const auto half = std::find_if(fall.begin(), fall.end(),
                                   [=](double peak) { return peak < 0.5 * full; });
    EXPECT_NEAR(double(half - fall.begin()) * window, 0.5, passes) << "half way down at half time";
}

TEST(MusicWaveTest, AChangeFadesTheOldMusicOutAndTheNewOneIn)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        EXPECT_TRUE(waitForStream(isSteady));
        QThread::msleep(400);
        SoundManager::changeMusic(0, "high", 0.5f);
        EXPECT_TRUE(waitForStream([](const MusicStream::Status& s) {
            return s.fileName == "music/high.ogg" && isSteady(s);
        }));
        QThread::msleep(400);
    });
    ASSERT_TRUE(wave.isValid());
    const double start = wave.soundStart(WaveRecording::silence);
    const double end = wave.soundEnd(WaveRecording::silence);
    EXPECT_NEAR(wave.section(start, start + 0.3).toneFrequency(WaveRecording::silence), 440.0, 4.4);
    EXPECT_NEAR(wave.section(end - 0.3, end).toneFrequency(WaveRecording::silence), 880.0, 8.8);
    // Between the two, the sound falls to near silence and rises again.
    const std::vector<double> envelope = envelopeFromOnset(wave);
    SCOPED_TRACE(describe(envelope));
    const double full = *std::max_element(envelope.begin(), envelope.end());
    const auto quietest = std::min_element(envelope.begin(), envelope.end());
    EXPECT_LT(*quietest, 0.2 * full);
    const auto lastFull = std::find_if(std::make_reverse_iterator(quietest), envelope.rend(),
                                       [=](double peak) { return peak >= 0.95 * full; });
    EXPECT_NEAR(double(quietest - lastFull.base()) * window, 0.45, passes)
        << "the old music fell over half a second";
    // The new music starts silent and rises at each pass of the thread over half a second.
    // Timed from the window before its first step, so that the silent pass between the two
    // pieces, which a busy machine lengthens, does not count: the last step comes 0.4 s after
    // the first, and the windows on either side add about a tenth.
    const std::vector<double> rise(quietest, envelope.end());
    const auto firstStep = std::find_if(rise.begin(), rise.end(),
                                        [=](double peak) { return peak >= 0.05 * full; });
    const std::vector<double> stepping(std::max(rise.begin(), firstStep - 1), rise.end());
    EXPECT_NEAR(timeToReach(stepping, 0.95 * full), 0.5, passes)
        << "the new music rose over half a second";
    EXPECT_TRUE(isMonotone(rise, true, 0.05 * full));
}

TEST(MusicWaveTest, ALoopGoesOnWithoutAGap)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        EXPECT_TRUE(waitForStream(isSteady));
        QThread::msleep(1300);  // two and a half times the file
    });
    ASSERT_TRUE(wave.isValid());
    EXPECT_GT(wave.soundedSeconds(WaveRecording::silence), 1.2) << "the file joined itself twice";
    const WaveRecording steady = wave.section(wave.soundStart(WaveRecording::silence) + 0.05,
                                              wave.soundEnd(WaveRecording::silence) - 0.05);
    // A sine of 0.4 stays below 0.02 for under 0.1 ms around each zero crossing: a longer quiet
    // stretch is a gap.
    EXPECT_LT(steady.longestQuietStretch(WaveRecording::silence), 0.0002);
    EXPECT_NEAR(steady.toneFrequency(WaveRecording::silence), 440.0, 4.4);
}

TEST(MusicWaveTest, APieceThatDoesNotLoopPlaysToItsLastSample)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        ASSERT_EQ(SoundManager::playMusic("once", 0.0f), 0);
        EXPECT_TRUE(waitForStream(isFree)) << "the piece ended and freed its stream";
        QThread::msleep(200);
    });
    ASSERT_TRUE(wave.isValid());
    // A late refill on a busy machine may leave a gap, but the piece is never cut short.
    EXPECT_GT(wave.soundedSeconds(WaveRecording::silence), 1.45) << "the whole piece sounded";
    const double end = wave.soundEnd(WaveRecording::silence);
    EXPECT_NEAR(wave.section(end - 0.3, end).toneFrequency(WaveRecording::silence), 440.0, 4.4);
}

TEST(MusicWaveTest, TheMusicVolumeScalesTheMusic)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        EXPECT_TRUE(waitForStream(isSteady));
        QThread::msleep(500);
        SoundManager::setMusicVolume(0.5f);
        QThread::msleep(600);
    });
    ASSERT_TRUE(wave.isValid());
    const double start = wave.soundStart(WaveRecording::silence);
    const double end = wave.soundEnd(WaveRecording::silence);
    const double loud = wave.section(start + 0.05, start + 0.45).peak(WaveRecording::silence);
    const double soft = wave.section(end - 0.4, end - 0.05).peak(WaveRecording::silence);
    EXPECT_GT(loud, 0.4);
    EXPECT_NEAR(soft / loud, 0.5, 0.05);
}

TEST(MusicWaveTest, TheSampleGamesMusicLoopsPlayFromTheGamePack)
{
    const WaveRecording wave = recordSession(gamePackPath(), [] {
        ASSERT_EQ(SoundManager::playMusic("menu_music", 0.0f), 0);
        EXPECT_TRUE(waitForStream(isSteady));
        QThread::msleep(700);
        ASSERT_EQ(SoundManager::changeMusic(0, "ingame_music", 0.0f), 0);
        EXPECT_TRUE(waitForStream([](const MusicStream::Status& s) {
            return s.fileName == "sounds/ingame_music.ogg";
        }));
        QThread::msleep(700);
    });
    ASSERT_TRUE(wave.isValid());
    const double start = wave.soundStart(WaveRecording::silence);
    const double end = wave.soundEnd(WaveRecording::silence);
    EXPECT_GT(end - start, 1.2) << "both loops sounded, one after the other";
    EXPECT_GT(wave.section(start, start + 0.5).peak(WaveRecording::silence), 0.1) << "menu_music";
    EXPECT_GT(wave.section(end - 0.5, end).peak(WaveRecording::silence), 0.1) << "ingame_music";
}

} // namespace
