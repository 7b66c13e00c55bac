/*
 * Drives one OpenAL source through play, pause, resume and stop, keeping state and buffer in step
 * with what the source holds. play attaches a buffer and starts it; stop and poll, which notices a
 * natural end, both go through finish(), the one place that emits stopped. The owner has to call
 * poll regularly, or a sound that has run out keeps its source marked as playing.
 */
#include "engine/audio/OpenALSoundEffect.h"

#include "engine/audio/OpenALCall.h"
#include "engine/audio/OpenALSoundBuffer.h"
#include "engine/audio/OpenALSoundSystem.h"
#include "engine/audio/SoundEffectInfo.h"

#include <cmath>

OpenALSoundEffect::OpenALSoundEffect(OpenALSoundSystem* system)
    : system(system)
{
    valid = OpenALCall::run([this] { alGenSources(1, &source); });
    if (!valid)
        return;
    OpenALCall::run([this] { alSourcef(source, AL_GAIN, 1.0f); });
    OpenALCall::run([this] { alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f); });
    OpenALCall::run([this] { alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f); });
}

OpenALSoundEffect::~OpenALSoundEffect()
{
    stop();
    if (valid)
        OpenALCall::run([this] { alDeleteSources(1, &source); });
}

float OpenALSoundEffect::playPitch(float pitch) const
{
    // With a drawn offset of -0.1, pitch 0 becomes 0.9. info must be set by now, which play sees
    // to.
    if (pitch == 0.0f)
        pitch = 1.0f + info->randomFrequencyOffset();
    return std::isfinite(pitch) && pitch > 0.0f ? pitch : 1.0f;
}

bool OpenALSoundEffect::play(SoundEffectInfo* effectInfo, float pitch)
{
    if (!valid || !effectInfo)
        return false;
    // OpenAL refuses a new AL_BUFFER on a playing or paused source, so it must be stopped first.
    if (state != Stopped)
        stop();
    info = effectInfo;
    auto* sound = static_cast<OpenALSoundBuffer*>(system->getBuffer(info->getFileName()));
    if (!sound)
        return false;
    const ALint name = ALint(sound->getBuffer());
    if (!OpenALCall::run([&] { alSourcei(source, AL_BUFFER, name); }))
        return false;
    // Recorded before the steps that can still fail: a refused pitch, loop or play leaves state at
    // Stopped with the buffer attached, which releaseBuffer can then detach.
    buffer = sound;
    const float finalPitch = playPitch(pitch);
    const ALint looping = info->isLooping() ? AL_TRUE : AL_FALSE;
    if (!OpenALCall::run([&] { alSourcef(source, AL_PITCH, finalPitch); })
        || !OpenALCall::run([&] { alSourcei(source, AL_LOOPING, looping); })
        || !OpenALCall::run([&] { alSourcePlay(source); }))
        return false;
    state = Playing;
    return true;
}

void OpenALSoundEffect::stop()
{
    if (state == Stopped)
        return;
    OpenALCall::run([this] { alSourceStop(source); });
    finish();
}

void OpenALSoundEffect::finish()
{
    OpenALCall::run([this] { alSourcei(source, AL_BUFFER, 0); });
    buffer = nullptr;
    state = Stopped;
    // Emitted last, so a slot already sees a stopped source without a buffer.
    emit stopped(this);
}

void OpenALSoundEffect::releaseBuffer()
{
    if (state != Stopped) {
        stop();
    } else if (buffer) {
        OpenALCall::run([this] { alSourcei(source, AL_BUFFER, 0); });
        buffer = nullptr;
    }
}

void OpenALSoundEffect::pause()
{
    if (state != Playing)
        return;
    OpenALCall::run([this] { alSourcePause(source); });
    state = Paused;
}

void OpenALSoundEffect::resume()
{
    if (state != Paused)
        return;
    OpenALCall::run([this] { alSourcePlay(source); });
    state = Playing;
}

void OpenALSoundEffect::poll()
{
    if (state != Playing)
        return;
    // Preset to playing, so a failed query does not end the sound.
    ALint sourceState = AL_PLAYING;
    OpenALCall::run([&] { alGetSourcei(source, AL_SOURCE_STATE, &sourceState); });
    if (sourceState == AL_STOPPED)
        finish();
}

void OpenALSoundEffect::setGain(float value)
{
    gain = std::isnan(value) ? 1.0f : qBound(0.0f, value, 1.0f);
    if (valid)
        OpenALCall::run([this] { alSourcef(source, AL_GAIN, gain); });
}
