// What the music thread really plays, read back from OpenAL Soft's wave writer: fades rising and
// falling over their times, a change of music, a loop without a gap and the music volume. Each
// case runs in a session of its own (the file is complete when the device closes). The thread
// steps fades by the device's mixing clock, so a fade is read against the samples written, the
// music's own time line, and a busy machine that holds up the thread or the writer only
// changes how many steps a fade takes.
#include "WaveSession.h"

#include "engine/audio/MusicClock.h"
#include "engine/audio/MusicThread.h"
#include "engine/audio/OpenALSoundSystem.h"
#include "engine/audio/SoundManager.h"
#include "support/PackBuilder.h"
#include "support/SoundFiles.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The length of the windows of an envelope, in seconds: two periods of the lower tone, so that
// every window holds a peak.
constexpr double window = 0.005;
// A level holds over three windows or more that stay within this share of full volume: the
// tones' peaks ripple by a few hundredths from window to window, relative to their level.
constexpr int heldWindows = 3;
constexpr double steadiness = 0.015;
constexpr double ripple = 0.06;
// Below this share of full volume a window is silent.
constexpr double quiet = 0.02;
// A long wait for a state of the music: one that comes ends it at once.
constexpr int stateWaitMs = 30000;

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

// Waits until stream 0 of the music thread satisfies done; whether it did.
bool waitForStream(const std::function<bool(const MusicStream::Status&)>& done)
{
    MusicThread* thread = static_cast<OpenALSoundSystem*>(SoundManager::system())->getMusicThread();
    QElapsedTimer timer;
    timer.start();
    while (!done(thread->getStreamStatus(0))) {
        if (timer.elapsed() > stateWaitMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// The time line of the recording: the seconds of sound the device has mixed since it opened,
// by the clock the music thread steps its fades by. The writer writes every sample it mixes, so
// a time on it is a place in the file.
double mixedSeconds()
{
    return MusicClock().seconds();
}

// Waits until the device has mixed the given seconds of sound more.
void playFor(double seconds)
{
    const double until = mixedSeconds() + seconds;
    QElapsedTimer timer;
    timer.start();
    while (mixedSeconds() < until && timer.elapsed() < stateWaitMs)
        QThread::msleep(5);
    EXPECT_GE(mixedSeconds(), until) << "the device stopped mixing";
}

bool isSteady(const MusicStream::Status& s)
{
    return s.fadeState == MusicStream::Steady;
}

bool isFree(const MusicStream::Status& s)
{
    return s.state == MusicStream::Free;
}

// A level the sound held: where in the recording it began, in seconds, and its share of full
// volume.
struct Level
{
    double start;
    double share;
};

// The largest magnitude of each window of a recording, as a share of the loudest window.
std::vector<double> sharesOf(const WaveRecording& wave)
{
    std::vector<double> shares = wave.envelope(window);
    const double full = shares.empty() ? 0.0 : *std::max_element(shares.begin(), shares.end());
    for (double& share : shares)
        share /= full;
    return shares;
}

// The length of a window of the recording in seconds, a whole number of samples.
double windowSeconds(const WaveRecording& wave)
{
    return double(long(window * wave.sampleRate())) / wave.sampleRate();
}

// The levels that the windows from first to last hold, in order; the ramps between them are
// left out, and so is a level within the ripple of the one before, which is the same step.
std::vector<Level> heldLevels(const std::vector<double>& shares, size_t first, size_t last,
                              double windowSeconds)
{
    std::vector<Level> levels;
    double low = 0.0;
    double high = 0.0;
    for (size_t i = first; i <= last; ++i) {
        if (i < last) {
            low = i == first ? shares[i] : std::min(low, shares[i]);
            high = i == first ? shares[i] : std::max(high, shares[i]);
            if (high - low <= steadiness)
                continue;
        }
        const double share = (low + high) / 2.0;
        if (i - first >= size_t(heldWindows)
            && (levels.empty() || std::fabs(share - levels.back().share) > 2 * steadiness))
            levels.push_back(Level{double(first) * windowSeconds, share});
        first = i;
        if (i < last)
            low = high = shares[i];
    }
    return levels;
}

// The levels as text, for the message of a failed check.
std::string describe(const std::vector<Level>& levels)
{
    std::string text;
    for (const Level& level : levels)
        text += std::to_string(int(level.start * 1000.0)) + "ms:"
                + std::to_string(int(level.share * 100.0)) + " ";
    return text;
}

// Checks a fade of the given seconds over the windows from first to last of a recording, the
// fade posted when the device had mixed `posted` seconds: it goes one way only, from silence
// to full or from full to silence, and no window is ahead of it, louder (a rise) or quieter
// (a fall) than the share of the fade that could have been mixed by the window's end. The
// thread steps a fade by the sound mixed, and the mixer takes each gain after the thread has
// read its clock: however late a busy machine runs either of them, the music is never ahead of
// its fade, only the steps grow.
void expectFadeNeverAhead(const WaveRecording& wave, size_t first, size_t last, double posted,
                          double seconds, bool rising)
{
    const std::vector<double> shares = sharesOf(wave);
    const double length = windowSeconds(wave);
    ASSERT_LT(first, last);
    ASSERT_LE(last, shares.size());
    const std::vector<Level> levels = heldLevels(shares, first, last, length);
    SCOPED_TRACE(describe(levels));
    const double silent = rising ? shares[first] : shares[last - 1];
    const double loud = rising ? shares[last - 1] : shares[first];
    EXPECT_LT(silent, quiet) << "the fade starts or ends in silence";
    EXPECT_GT(loud, 1.0 - ripple) << "the fade ends or starts at full volume";
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_EQ(levels[i].share > levels[i - 1].share, rising) << "the fade turned back";
    for (size_t i = first; i < last; ++i) {
        const double end = double(i + 1) * length;
        const double done = std::min(1.0, std::max(0.0, (end - posted) / seconds));
        const bool ahead = rising ? shares[i] > done + quiet
                                  : shares[i] < (1.0 - done) * (1.0 - ripple) - quiet;
        if (ahead) {
            ADD_FAILURE() << "at " << end << " s the sound stood at " << shares[i]
                          << " of full, " << done << " of the fade from " << posted << " s";
            return;
        }
    }
}

// The index of the window in which a time of the recording falls.
size_t windowAt(const WaveRecording& wave, double seconds)
{
    return size_t(std::max(0.0, seconds) / windowSeconds(wave));
}

TEST(MusicWaveTest, AFadeInRisesFromSilenceOverItsTime)
{
    double posted = 0.0;
    const WaveRecording wave = recordSession(musicPack(), [&] {
        EXPECT_TRUE(MusicClock().followsDevice()) << "fades are timed by the sound mixed";
        posted = mixedSeconds();
        SoundManager::playMusic("low", 1.0f);
        EXPECT_TRUE(waitForStream(isSteady));
        playFor(0.3);
    });
    ASSERT_TRUE(wave.isValid());
    EXPECT_GT(wave.peak(WaveRecording::silence), 0.4) << "the tone peaks at 0.5";
    // Up to the end of the sound, which the close of the device cuts.
    const double end = wave.soundEnd(WaveRecording::silence) - window;
    expectFadeNeverAhead(wave, 0, windowAt(wave, end), posted, 1.0, true);
}

TEST(MusicWaveTest, AFadeOutFallsToSilenceOverItsTime)
{
    double posted = 0.0;
    const WaveRecording wave = recordSession(musicPack(), [&] {
        SoundManager::playMusic("low", 0.0f);
        EXPECT_TRUE(waitForStream(isSteady));
        playFor(0.4);
        posted = mixedSeconds();
        SoundManager::stopMusic(0, 1.0f);
        EXPECT_TRUE(waitForStream(isFree));
        playFor(0.1);
    });
    ASSERT_TRUE(wave.isValid());
    EXPECT_GT(wave.peak(WaveRecording::silence), 0.4);
    const double start = wave.soundStart(WaveRecording::silence);
    expectFadeNeverAhead(wave, windowAt(wave, start) + 1, sharesOf(wave).size(), posted, 1.0,
                         false);
}

TEST(MusicWaveTest, AChangeFadesTheOldMusicOutAndTheNewOneIn)
{
    double posted = 0.0;
    const WaveRecording wave = recordSession(musicPack(), [&] {
        SoundManager::playMusic("low", 0.0f);
        EXPECT_TRUE(waitForStream(isSteady));
        playFor(0.4);
        posted = mixedSeconds();
        SoundManager::changeMusic(0, "high", 0.5f);
        EXPECT_TRUE(waitForStream([](const MusicStream::Status& s) {
            return s.fileName == "music/high.ogg" && isSteady(s);
        }));
        playFor(0.4);
    });
    ASSERT_TRUE(wave.isValid());
    const double start = wave.soundStart(WaveRecording::silence);
    const double end = wave.soundEnd(WaveRecording::silence);
    EXPECT_NEAR(wave.section(start, start + 0.3).toneFrequency(WaveRecording::silence), 440.0, 4.4);
    EXPECT_NEAR(wave.section(end - 0.3, end).toneFrequency(WaveRecording::silence), 880.0, 8.8);
    // The old music falls to silence over half a second from the change; the new one rises
    // from that silence over half a second, which begins half a second after the change at
    // the earliest.
    const std::vector<double> shares = sharesOf(wave);
    size_t silence = windowAt(wave, posted);
    while (silence < shares.size() && shares[silence] >= quiet)
        ++silence;
    expectFadeNeverAhead(wave, windowAt(wave, start) + 1, silence + 1, posted, 0.5, false);
    expectFadeNeverAhead(wave, silence, windowAt(wave, end - window), posted + 0.5, 0.5, true);
}

TEST(MusicWaveTest, ALoopGoesOnWithoutAGap)
{
    const WaveRecording wave = recordSession(musicPack(), [] {
        SoundManager::playMusic("low", 0.0f);
        EXPECT_TRUE(waitForStream(isSteady));
        playFor(1.3);  // two and a half times the file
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
        playFor(0.2);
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
        playFor(0.5);
        SoundManager::setMusicVolume(0.5f);
        playFor(0.6);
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
        playFor(0.7);
        ASSERT_EQ(SoundManager::changeMusic(0, "ingame_music", 0.0f), 0);
        EXPECT_TRUE(waitForStream([](const MusicStream::Status& s) {
            return s.fileName == "sounds/ingame_music.ogg";
        }));
        playFor(0.7);
    });
    ASSERT_TRUE(wave.isValid());
    const double start = wave.soundStart(WaveRecording::silence);
    const double end = wave.soundEnd(WaveRecording::silence);
    EXPECT_GT(end - start, 1.2) << "both loops sounded, one after the other";
    EXPECT_GT(wave.section(start, start + 0.5).peak(WaveRecording::silence), 0.1) << "menu_music";
    EXPECT_GT(wave.section(end - 0.5, end).peak(WaveRecording::silence), 0.1) << "ingame_music";
}

} // namespace
