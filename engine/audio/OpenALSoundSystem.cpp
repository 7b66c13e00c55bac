/*
 * Starts and ends the OpenAL device, hands idle sources to sound effects and passes music requests
 * to the music thread. playSoundEffect looks up a description, picks the first stopped pool member
 * and returns its index, which the stop, pause and resume calls take back. A sound that runs out
 * is noticed only in update, which polls the pool; the member's stopped signal then comes back
 * through effectStopped as an index. Until init succeeds the pool is empty and the music thread
 * null, so play requests return -1.
 */
#include "engine/audio/OpenALSoundSystem.h"

#include "engine/audio/OpenALCall.h"
#include "engine/audio/OpenALSoundBuffer.h"
#include "engine/audio/OpenALSoundEffect.h"
#include "engine/audio/MusicThread.h"

#include <AL/alext.h>

#include <limits>

OpenALSoundSystem::OpenALSoundSystem()
    : maxEffectBytes(OpenALSoundBuffer::defaultMaxBytes)
{
}

OpenALSoundSystem::~OpenALSoundSystem()
{
    shutdown();
}

void OpenALSoundSystem::init(unsigned soundEffectCount, unsigned musicStreamCount)
{
    if (soundEffectCount == 0 && musicStreamCount == 0) {
        initialised = false;
        return;
    }
    initVolumes();
    if (!openDevice()) {
        checkError();
        // A device or context may already be held here, so closeDevice releases whatever
        // openDevice got before it failed.
        closeDevice();
        initialised = false;
        return;
    }
    initialised = true;
    checkError();
    setListener();
    musicThread = new MusicThread(int(musicStreamCount));
    musicThread->start(QThread::InheritPriority);
    createPool(soundEffectCount);
}

bool OpenALSoundSystem::openDevice()
{
    QMutexLocker locker(&OpenALCall::mutex());
    device = alcOpenDevice(nullptr);
    if (device) {
        context = alcCreateContext(device, contextAttributes(device));
        if (context && alcMakeContextCurrent(context) == ALC_TRUE)
            return true;
    }
    return false;
}

const ALCint* OpenALSoundSystem::contextAttributes(ALCdevice* device)
{
    // OpenAL Soft's output limiter takes a logarithm and an exponential of every sample mixed,
    // which costs more than the mixing itself while music plays; the mix is clamped instead,
    // as OpenAL's mixers did before the limiter came.
    static const ALCint withoutLimiter[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    // The list is static because the caller reads it after the return; null asks for default
    // attributes.
    return alcIsExtensionPresent(device, "ALC_SOFT_output_limiter") == ALC_TRUE ? withoutLimiter
                                                                                : nullptr;
}

void OpenALSoundSystem::setListener()
{
    // Three numbers for the direction faced, +z, then three for up, +y; OpenAL's own default faces
    // -z.
    const ALfloat orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    OpenALCall::run([] { alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f); });
    OpenALCall::run([] { alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f); });
    OpenALCall::run([&] { alListenerfv(AL_ORIENTATION, orientation); });
}

void OpenALSoundSystem::createPool(unsigned count)
{
    effects.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        auto* effect = new OpenALSoundEffect(this);
        // The position in the vector is the effect id, so members must keep their places until
        // shutdown.
        effects.push_back(effect);
        connect(effect, &OpenALSoundEffect::stopped, this, &OpenALSoundSystem::effectStopped);
    }
}

void OpenALSoundSystem::shutdown()
{
    if (!initialised)
        return;
    // The order matters: the music thread shares the context and must end before it goes, and
    // sources must let go of their buffers before deleteBuffers, since OpenAL refuses to delete an
    // attached buffer. initialised is still set while the pool is emptied, or effectStopped would
    // drop the last stops.
    deleteMusicThread();
    deletePool();
    deleteCaches();
    deleteBuffers();
    closeDevice();
    clear();
}

void OpenALSoundSystem::deleteMusicThread()
{
    if (!musicThread)
        return;
    musicThread->quit();
    // A QThread must have finished before it is deleted, so this blocks until it has.
    musicThread->wait();
    delete musicThread;
    musicThread = nullptr;
}

void OpenALSoundSystem::deletePool()
{
    // A playing or paused member stops while still in the pool, so that its stop is reported
    // with its index; it leaves the pool before it is deleted.
    while (!effects.empty()) {
        OpenALSoundEffect* effect = effects.back();
        effect->stop();
        effects.pop_back();
        delete effect;
    }
}

void OpenALSoundSystem::closeDevice()
{
    QMutexLocker locker(&OpenALCall::mutex());
    if (context) {
        // A context may not be destroyed while it is current, nor a device closed while it has a
        // context, hence this order.
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        context = nullptr;
    }
    if (device) {
        alcCloseDevice(device);
        device = nullptr;
    }
}

void OpenALSoundSystem::update(float)
{
    for (OpenALSoundEffect* effect : effects)
        effect->poll();
}

void OpenALSoundSystem::setSoundEffectVolume(float volume)
{
    if (!initialised)
        return;
    effectVolume = validVolume(volume);
    for (OpenALSoundEffect* effect : effects)
        effect->setGain(effectVolume);
}

void OpenALSoundSystem::setMusicVolume(float volume)
{
    if (!initialised || !musicThread)
        return;
    musicVolume = validVolume(volume);
    musicThread->setVolume(musicVolume);
}

int OpenALSoundSystem::playSoundEffect(const QString& id, float pitch)
{
    SoundEffectInfo* info = getSoundEffectInfo(id);
    if (!info)
        return -1;
    // A member whose sound ran out since the last update still counts as playing and is passed
    // over. With members 0 and 1 busy and 2 stopped, the sound goes to 2 and the caller gets 2;
    // with none stopped, -1.
    for (size_t i = 0; i < effects.size(); ++i) {
        if (effects[i]->getState() == OpenALSoundEffect::Stopped)
            return effects[i]->play(info, pitch) ? int(i) : -1;
    }
    return -1;
}

OpenALSoundEffect* OpenALSoundSystem::getEffect(int id) const
{
    // An id names a source, not one playing of it: once its sound has ended, the same id can
    // belong to a later sound. The -1 of a failed play is turned away here, so callers may pass it
    // on.
    if (!initialised || id < 0 || id >= int(effects.size()))
        return nullptr;
    return effects[size_t(id)];
}

void OpenALSoundSystem::stopSoundEffect(int id)
{
    if (OpenALSoundEffect* effect = getEffect(id))
        effect->stop();
}

void OpenALSoundSystem::pauseSoundEffect(int id)
{
    if (OpenALSoundEffect* effect = getEffect(id))
        effect->pause();
}

void OpenALSoundSystem::resumeSoundEffect(int id)
{
    if (OpenALSoundEffect* effect = getEffect(id))
        effect->resume();
}

void OpenALSoundSystem::stopAllSoundEffects()
{
    for (OpenALSoundEffect* effect : effects)
        effect->stop();
}

MusicStreamInfo* OpenALSoundSystem::findMusic(const QString& id) const
{
    return initialised && musicThread ? getMusicStreamInfo(id) : nullptr;
}

int OpenALSoundSystem::playMusic(const QString& id, bool fromPack, float fadeTime)
{
    MusicStreamInfo* info = findMusic(id);
    // A negative fade time counts as 0: -1.5 reaches the music thread as 0.
    return info ? musicThread->play(*info, fromPack, qMax(0.0f, fadeTime)) : -1;
}

int OpenALSoundSystem::changeMusic(int streamId, const QString& id, bool fromPack, float fadeTime)
{
    MusicStreamInfo* info = findMusic(id);
    return info ? musicThread->change(streamId, *info, fromPack, qMax(0.0f, fadeTime)) : -1;
}

void OpenALSoundSystem::stopMusic(int streamId, float fadeTime)
{
    if (initialised && musicThread)
        musicThread->stop(streamId, fadeTime);
}

void OpenALSoundSystem::stopAllMusic(float fadeTime)
{
    if (initialised && musicThread)
        musicThread->stopAll(fadeTime);
}

void OpenALSoundSystem::pauseMusic(int streamId)
{
    if (initialised && musicThread)
        musicThread->pause(streamId);
}

void OpenALSoundSystem::resumeMusic(int streamId)
{
    if (initialised && musicThread)
        musicThread->resume(streamId);
}

void OpenALSoundSystem::pauseAll()
{
    if (!initialised || !musicThread)
        return;
    musicThread->pauseAll();
    for (OpenALSoundEffect* effect : effects)
        effect->pause();
    setDeviceMixing(false);
}

void OpenALSoundSystem::resumeAll()
{
    if (!initialised || !musicThread)
        return;
    // Mixing comes back first, the mirror of pauseAll. Each paused member then resumes, including
    // one that pauseSoundEffect had paused earlier, since State does not record who paused it.
    setDeviceMixing(true);
    musicThread->resumeAll();
    for (OpenALSoundEffect* effect : effects)
        effect->resume();
}

void OpenALSoundSystem::setDeviceMixing(bool mixing)
{
    if (!device || !alcIsExtensionPresent(device, "ALC_SOFT_pause_device"))
        return;
    const char* name = mixing ? "alcDeviceResumeSOFT" : "alcDevicePauseSOFT";
    // Both calls share one signature.
    const auto call = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, name));
    if (call)
        call(device);
}

int OpenALSoundSystem::getMemoryUsage()
{
    if (!initialised)
        return 0;
    // Summed in 64 bits and capped at 2147483647, so a total of 3000000000 bytes does not turn
    // negative.
    qint64 bytes = musicThread ? musicThread->getMemoryUsage() : 0;
    for (const QString& fileName : buffers.names())
        bytes += buffers.value(fileName)->getSize();
    return int(qMin<qint64>(bytes, std::numeric_limits<int>::max()));
}

bool OpenALSoundSystem::checkError()
{
    return OpenALCall::drainErrors();
}

SoundBuffer* OpenALSoundSystem::createBuffer(const QString& fileName, bool fromPack)
{
    auto* buffer = new OpenALSoundBuffer(fileName, maxEffectBytes);
    // The caller gets either a loaded buffer, which it then owns, or null.
    if (!buffer->load(fromPack)) {
        delete buffer;
        return nullptr;
    }
    return buffer;
}

bool OpenALSoundSystem::isSoundEffectPlaying(SoundEffectInfo* info)
{
    if (!info)
        return false;
    for (const OpenALSoundEffect* effect : effects) {
        // A member keeps its info after a stop, so the state has to be checked too; a paused
        // effect counts as playing.
        if (effect->getInfo() == info && effect->getState() != OpenALSoundEffect::Stopped)
            return true;
    }
    return false;
}

void OpenALSoundSystem::releaseBuffer(SoundBuffer* buffer)
{
    // Several members can hold the same buffer, so the search goes on after a match.
    for (OpenALSoundEffect* effect : effects) {
        if (effect->getBuffer() == buffer)
            effect->releaseBuffer();
    }
}

void OpenALSoundSystem::effectStopped(OpenALSoundEffect* effect)
{
    if (!initialised || !effect)
        return;
    for (size_t i = 0; i < effects.size(); ++i) {
        if (effects[i] == effect) {
            emit soundEffectStopped(int(i));
            return;
        }
    }
}
