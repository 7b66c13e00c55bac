// What the sound manager really plays, read back from OpenAL Soft's wave writer: which effect,
// how loud and at which pitch. Each play runs in a session of its own (the file is complete
// when the device closes).
#include "WaveSession.h"

#include "engine/audio/SoundManager.h"
#include "support/PackBuilder.h"
#include "support/SoundFiles.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The length of the pack's tones: each play is recorded in real time, so they are short, yet
// long enough for a pitch to show in the length as well as in the frequency.
constexpr float toneSeconds = 0.3f;

const char* const soundsXml = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <sound_effect id="low" file_name="sounds/low.ogg" />
  <sound_effect id="high" file_name="sounds/high.ogg" />
</doc>
)";

const char* const cacheXml = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc><cache id="tones"><sound_effect id="low" /><sound_effect id="high" /></cache></doc>
)";

QString tonePack()
{
    static PackBuilder builder;
    static const QString path = [] {
        builder.addFile("xml/sounds.xml", soundsXml);
        builder.addFile("xml/sound_cache.xml", cacheXml);
        builder.addFile("sounds/low.ogg", toneOgg(440.0f, toneSeconds));
        builder.addFile("sounds/high.ogg", toneOgg(880.0f, toneSeconds));
        return builder.build();
    }();
    return path;
}

// Opens the device on the pack, plays one effect to its end and closes the device; the
// recording of that session.
WaveRecording record(const QString& pack, const QString& cache, const QString& effect,
                     float volume, float pitch)
{
    return recordSession(pack, [&] {
        SoundManager::loadSoundCaches("xml/sound_cache.xml");
        SoundManager::loadSoundCache(cache);
        SoundManager::setSoundEffectVolume(volume);
        bool ended = false;
        QObject::connect(SoundManager::instance(), &SoundManager::soundEffectStopped,
                         [&ended](int) { ended = true; });
        EXPECT_EQ(SoundManager::playSoundEffect(effect, pitch), 0);
        // A long wait for the end: one that comes ends it at once.
        QElapsedTimer timer;
        timer.start();
        while (!ended && timer.elapsed() < 30000) {
            QThread::msleep(10);
            SoundManager::update(0.01f);
        }
        // The writer writes each part of the output as it mixes it, the end of the effect
        // included, and closing the device waits for the part being mixed.
        EXPECT_TRUE(ended);
    });
}

TEST(WaveOutputTest, EffectsAreWrittenAtTheirPitchAndVolume)
{
    const struct {
        const char* effect;
        float volume;
        float pitch;
        double frequency;
        double length;  // in tone lengths
        double loudness;  // relative to the first row
    } cases[] = {
        {"low", 1.0f, 1.0f, 440.0, 1.0, 1.0},
        {"high", 1.0f, 1.0f, 880.0, 1.0, 1.0},
        {"low", 0.5f, 1.0f, 440.0, 1.0, 0.5},
        {"low", 1.0f, 1.5f, 660.0, 1.0 / 1.5, 1.0},
        {"high", 0.25f, 0.5f, 440.0, 2.0, 0.25},
    };
    double reference = 0.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.effect << " volume " << c.volume << " pitch " << c.pitch);
        const WaveRecording wave = record(tonePack(), "tones", c.effect, c.volume, c.pitch);
        ASSERT_TRUE(wave.isValid());
        EXPECT_EQ(wave.sampleRate(), 44100);
        EXPECT_NEAR(wave.toneFrequency(WaveRecording::silence), c.frequency, c.frequency * 0.01);
        // Within a twelfth of a tone, which keeps every pitch's length apart from the others.
        EXPECT_NEAR(wave.soundedSeconds(WaveRecording::silence), c.length * toneSeconds,
                    toneSeconds / 12);
        if (reference == 0.0) {
            reference = wave.peak(WaveRecording::silence);
            EXPECT_GT(reference, 0.2) << "the tone peaks at 0.5 before mixing";
        }
        EXPECT_NEAR(wave.peak(WaveRecording::silence) / reference, c.loudness, 0.05);
    }
}

TEST(WaveOutputTest, TheSampleGamesSoundPlaysFromTheGamePack)
{
    const WaveRecording wave = record(gamePackPath(), "common", "object_found", 1.0f, 1.0f);
    ASSERT_TRUE(wave.isValid());
    // Three rising notes from 660 Hz, half a second in all.
    EXPECT_NEAR(wave.soundedSeconds(WaveRecording::silence), 0.5, 0.06);
    EXPECT_GT(wave.peak(WaveRecording::silence), 0.1);
}

} // namespace
