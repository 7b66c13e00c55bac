#pragma once

#include "engine/audio/SoundSystem.h"

#include <AL/alc.h>

#include <vector>

class MusicThread;
class OpenALSoundEffect;

// The sound back end on OpenAL Soft with Ogg Vorbis files decoded by libvorbisfile.
//
// It owns the default audio device and its one context, a fixed pool of effect sources made at
// init (the index in the pool is the effect id) and the decoded effect buffers. An effect takes
// the first idle source; a playing effect is never interrupted to make room, and a play
// request allocates nothing. Music is streamed on the music thread, started at init and ended
// at shutdown: every music call posts a command to it and returns at once.
//
// Every OpenAL call is made through OpenALCall, paired with its own error read under the one
// lock that the music thread shares.
class OpenALSoundSystem : public SoundSystem
{
    Q_OBJECT

public:
    OpenALSoundSystem();
    // Shuts down what is still open.
    ~OpenALSoundSystem() override;

    // With both counts 0, or without an audio device or context, stays uninitialised.
    // Otherwise opens the default device, makes its context current, sets the listener at the
    // origin looking along +z, starts the music thread with musicStreamCount streams and creates
    // soundEffectCount sources.
    void init(unsigned soundEffectCount, unsigned musicStreamCount) override;
    // Ends the music thread (without carrying out its queued commands), deletes the pool
    // (stopping what plays), the caches, the buffers and the descriptions,
    // then the context and the device. The initialised flag stays set.
    void shutdown() override;
    void update(float deltaTime) override;
    void setSoundEffectVolume(float volume) override;
    void setMusicVolume(float volume) override;
    int playSoundEffect(const QString& id, float pitch) override;
    void stopSoundEffect(int id) override;
    void pauseSoundEffect(int id) override;
    void resumeSoundEffect(int id) override;
    void stopAllSoundEffects() override;
    int playMusic(const QString& id, bool fromPack, float fadeTime) override;
    int changeMusic(int streamId, const QString& id, bool fromPack, float fadeTime) override;
    void stopMusic(int streamId, float fadeTime) override;
    void stopAllMusic(float fadeTime) override;
    void pauseMusic(int streamId) override;
    void resumeMusic(int streamId) override;
    void pauseAll() override;
    void resumeAll() override;
    int getMemoryUsage() override;
    bool checkError() override;
    SoundBuffer* createBuffer(const QString& fileName, bool fromPack) override;
    bool isSoundEffectPlaying(SoundEffectInfo* info) override;
    void releaseBuffer(SoundBuffer* buffer) override;

    // The byte limit of one decoded effect for buffers created from now on.
    void setMaxEffectBytes(int bytes) { maxEffectBytes = bytes; }

    // The pool member of an effect id, or null for an index out of range.
    OpenALSoundEffect* getEffect(int id) const;
    int getEffectCount() const { return int(effects.size()); }
    // The music thread, or null while not initialised.
    MusicThread* getMusicThread() const { return musicThread; }

private slots:
    // Relays a pool member's stop as soundEffectStopped(index).
    void effectStopped(OpenALSoundEffect* effect);

private:
    bool openDevice();
    // The attributes of the context on device: the output limiter off where it can be.
    static const ALCint* contextAttributes(ALCdevice* device);
    void setListener();
    void createPool(unsigned count);
    void deleteMusicThread();
    void deletePool();
    // The description of a music id while the music thread runs, else null.
    MusicStreamInfo* findMusic(const QString& id) const;
    void closeDevice();

    // Stops or restarts the device's mixing where it can (ALC_SOFT_pause_device): while
    // everything is paused, the mixer then takes no processor time.
    void setDeviceMixing(bool mixing);

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    MusicThread* musicThread = nullptr;
    std::vector<OpenALSoundEffect*> effects;
    int maxEffectBytes;
};
