#pragma once

#include "engine/audio/OpenALCall.h"
#include "engine/audio/OpenALSoundBuffer.h"
#include "engine/audio/OpenALSoundEffect.h"
#include "engine/audio/OpenALSoundSystem.h"
#include "engine/audio/SoundManager.h"
#include "support/OpenALOutput.h"
#include "support/PackBuilder.h"
#include "support/MountedPack.h"
#include "support/SoundFiles.h"

#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A test pack of real Ogg files with its description and cache files, built once per process,
// and a sound manager on it (OpenAL Soft's null device: real sources that play in real time).
namespace audiotest {

inline const char* soundsXml()
{
    return R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <sound_effect id="tone" file_name="sounds/a440.ogg" frequency_range="0.1" />
  <sound_effect id="tone" file_name="sounds/one_second.ogg" loop="true" frequency_range="0.2" />
  <sound_effect id="hum" file_name="sounds/a440.ogg" loop="true" />
  <sound_effect id="click" file_name="sounds/click.ogg" />
  <sound_effect id="one_second" file_name="sounds/one_second.ogg" />
  <sound_effect id="stereo" file_name="sounds/stereo.ogg" />
  <sound_effect id="surround" file_name="sounds/surround.ogg" />
  <sound_effect id="garbage" file_name="sounds/garbage.ogg" />
  <sound_effect id="missing" file_name="sounds/missing.ogg" />
  <sound_effect id="no_file" />
  <sound_effect id="wide" file_name="sounds/a440.ogg" frequency_range="0.3" />
  <sound_effect id="quarter" file_name="sounds/a440.ogg" frequency_range="0.25" />
  <sound_effect id="negative" file_name="sounds/a440.ogg" frequency_range="-0.1" />
  <sound_effect id="late" file_name="sounds/late.ogg" loop="true">
    <sound_effect id="nested" file_name="sounds/a440.ogg" />
  </sound_effect>
  <sound_effect file_name="sounds/a440.ogg" />
  <sound_effect id="shared_a" file_name="sounds/shared.ogg" loop="true" />
  <sound_effect id="shared_b" file_name="sounds/shared.ogg" loop="true" />
  <music_stream id="menu" file_name="sounds/stereo.ogg" loop="true" />
  <music_stream id="menu" file_name="sounds/a440.ogg" />
</doc>
)";
}

inline const char* cacheXml()
{
    return R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc>
  <sound_effect id="late" />
  <cache id="common">
    <sound_effect id="tone" />
    <sound_effect id="hum" />
    <sound_effect id="click" />
    <sound_effect id="one_second" />
    <sound_effect id="stereo" />
    <sound_effect id="tone" />
    <sound_effect id="unknown" />
  </cache>
  <cache id="later"><sound_effect id="late" /></cache>
  <cache id="later"><sound_effect id="tone" /></cache>
  <cache id="broken">
    <sound_effect id="surround" /><sound_effect id="garbage" /><sound_effect id="missing" />
    <sound_effect id="no_file" />
  </cache>
  <cache id="nothing_known"><sound_effect id="unknown" /></cache>
  <cache id="shared_a"><sound_effect id="shared_a" /></cache>
  <cache id="shared_b"><sound_effect id="shared_b" /></cache>
</doc>
)";
}

// The pack, built on first use and kept for the process.
inline const QString& testPack()
{
    static PackBuilder builder;  // owns the folder the pack is written to
    static const QString path = [] {
        builder.addFile("xml/sounds.xml", soundsXml());
        builder.addFile("xml/sound_cache.xml", cacheXml());
        builder.addFile("sounds/a440.ogg", toneOgg(440.0f, 0.5f));
        builder.addFile("sounds/click.ogg", toneOgg(1000.0f, 0.05f));
        builder.addFile("sounds/one_second.ogg", toneOgg(440.0f, 1.0f));
        builder.addFile("sounds/stereo.ogg", toneOgg(440.0f, 0.5f, 2));
        builder.addFile("sounds/surround.ogg", toneOgg(440.0f, 0.5f, 3));
        builder.addFile("sounds/late.ogg", toneOgg(660.0f, 0.5f));
        builder.addFile("sounds/shared.ogg", toneOgg(880.0f, 0.5f));
        builder.addFile("sounds/garbage.ogg", QByteArray("OggS but not really a vorbis file"));
        builder.addFile("sounds/empty.ogg", QByteArray());
        // Cut within the audio data, well past the headers (which take about 4 kB).
        const QByteArray fiveSeconds = toneOgg(440.0f, 5.0f);
        builder.addFile("sounds/truncated.ogg", fiveSeconds.left(fiveSeconds.size() * 3 / 4));
        return builder.build();
    }();
    return path;
}

// Calls SoundManager::update every few milliseconds until done() holds or the time is out;
// whether done() held. The default wait is long: a state that comes ends it at once, and a
// machine busy with other work may take seconds for a few passes of the music thread.
inline bool updateUntil(const std::function<bool()>& done, int timeoutMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
        SoundManager::update(0.005f);
    }
    return true;
}

} // namespace audiotest

// A sound manager with a pool of poolSize() sources, reading the test pack.
class AudioTest : public testing::Test
{
protected:
    virtual unsigned poolSize() const { return 10; }

    void SetUp() override
    {
        useOpenALNullDevice();
        ASSERT_FALSE(audiotest::testPack().isEmpty());
        mount = std::make_unique<MountedPack>(audiotest::testPack());
        ASSERT_TRUE(mount->isMounted());
        ASSERT_TRUE(SoundManager::init(false, poolSize(), 2, true));
        ASSERT_TRUE(SoundManager::isInitialised()) << "OpenAL's null device did not open";
        SoundManager::loadSoundInfos("xml/sounds.xml");
        SoundManager::loadSoundCaches("xml/sound_cache.xml");
        QObject::connect(SoundManager::instance(), &SoundManager::soundEffectStopped,
                         [this](int id) { stops.append(id); });
    }

    void TearDown() override
    {
        SoundManager::shutdown();
        mount.reset();
    }

    static OpenALSoundSystem* backEnd()
    {
        return static_cast<OpenALSoundSystem*>(SoundManager::system());
    }

    static OpenALSoundEffect* effect(int id) { return backEnd()->getEffect(id); }

    // What OpenAL says of the source of an effect id; read under the lock of OpenAL calls like
    // every call of the audio code.
    static ALint sourceInt(int id, ALenum parameter)
    {
        ALint value = -1;
        OpenALCall::run([&] { alGetSourcei(effect(id)->getSource(), parameter, &value); });
        return value;
    }

    static ALint sourceState(int id) { return sourceInt(id, AL_SOURCE_STATE); }

    static bool isALBuffer(ALuint name)
    {
        ALboolean is = AL_FALSE;
        OpenALCall::run([&] { is = alIsBuffer(name); });
        return is == AL_TRUE;
    }

    // The OpenAL buffer name of a file's decoded buffer; 0 when it has none.
    static ALuint alBufferOf(const QString& fileName)
    {
        auto* buffer = static_cast<OpenALSoundBuffer*>(backEnd()->getBuffer(fileName));
        return buffer ? buffer->getBuffer() : 0;
    }

    static float sourceFloat(int id, ALenum parameter)
    {
        ALfloat value = 0.0f;
        OpenALCall::run([&] { alGetSourcef(effect(id)->getSource(), parameter, &value); });
        return value;
    }

    std::unique_ptr<MountedPack> mount;
    // The ids of soundEffectStopped in the order they came.
    QList<int> stops;
};
