#pragma once

#include "engine/audio/MusicStreamInfo.h"
#include "engine/audio/SoundBuffer.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/SoundEffectInfo.h"
#include "engine/core/NamedTable.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The audio back end behind SoundManager. The base class keeps what does not depend on the
// audio library: the effect and music descriptions, the sound caches, the decoded buffers
// shared by file name, the two volumes and the initialised flag. Subclasses play the sounds.
//
// Tables keep their entries in the order they were made, so walks and id lists repeat from run
// to run. Everything runs on the GUI thread. Calls marked (init) do nothing and return false,
// null or 0 while the back end is not initialised.
class SoundSystem : public QObject
{
    Q_OBJECT

public:
    SoundSystem();
    ~SoundSystem() override;

    // Opens the audio device and makes the effect pool and the music streams; sets the
    // initialised flag on success. Implementations call the base first, which sets both
    // volumes to 1.0.
    virtual void init(unsigned soundEffectCount, unsigned musicStreamCount) = 0;
    // Stops the music and releases everything.
    virtual void shutdown() = 0;
    // The per-frame poll of the effect sources.
    virtual void update(float deltaTime) = 0;
    virtual void setSoundEffectVolume(float volume) = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Plays an effect description on an idle source: the source index, or -1.
    virtual int playSoundEffect(const QString& id, float pitch) = 0;
    virtual void stopSoundEffect(int id) = 0;
    virtual void pauseSoundEffect(int id) = 0;
    virtual void resumeSoundEffect(int id) = 0;
    virtual void stopAllSoundEffects() = 0;
    // Starts a music description on a free stream: the stream index, or -1.
    virtual int playMusic(const QString& id, bool fromPack, float fadeTime) = 0;
    virtual int changeMusic(int streamId, const QString& id, bool fromPack, float fadeTime) = 0;
    virtual void stopMusic(int streamId, float fadeTime) = 0;
    virtual void stopAllMusic(float fadeTime) = 0;
    virtual void pauseMusic(int streamId) = 0;
    virtual void resumeMusic(int streamId) = 0;
    // Pauses, or resumes, the music and the effects.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Bytes of decoded sound held.
    virtual int getMemoryUsage() = 0;
    // Drains the audio library's error state; true when an error was pending.
    virtual bool checkError() = 0;
    // A decoded buffer of the file, or null when it cannot be read or decoded.
    virtual SoundBuffer* createBuffer(const QString& fileName, bool fromPack) = 0;
    // Whether some source is playing or paused on the description.
    virtual bool isSoundEffectPlaying(SoundEffectInfo* info) = 0;
    // Stops every source that plays the buffer, so that it can be released; called before a
    // buffer is deleted.
    virtual void releaseBuffer(SoundBuffer* buffer) = 0;

    float getSoundEffectVolume() const { return effectVolume; }
    float getMusicVolume() const { return musicVolume; }
    bool isInitialised() const { return initialised; }

    // (init) Reads a sound description file; the first description of an id wins.
    void loadSoundInfos(const QString& file, bool fromPack);
    // Reads a sound cache file (also while not initialised); the first cache of an id wins.
    void loadSoundCaches(const QString& file, bool fromPack);
    // (init) Loads a known cache that is not loaded yet.
    void loadSoundCache(const QString& id);
    // (init) Unloads a loaded cache.
    void unloadSoundCache(const QString& id);
    // (init) Whether the cache is loaded.
    bool isSoundCacheLoaded(const QString& id) const;
    // (init) Whether a cache of the id exists.
    bool hasSoundCache(const QString& id) const;
    // (init) Unloads the cache when loaded, then deletes it; false for an unknown id.
    bool removeSoundCache(const QString& id);
    // (init) The description of the id, or null.
    SoundEffectInfo* getSoundEffectInfo(const QString& id) const;
    MusicStreamInfo* getMusicStreamInfo(const QString& id) const;
    // Deletes the description; false when unknown or while a source plays or pauses on it.
    bool removeSoundEffectInfo(const QString& id);
    // Deletes the music description; false when unknown. The caller makes sure no stream
    // plays it.
    bool removeMusicStreamInfo(const QString& id);
    // The ids of the three tables, in the order their entries were made.
    QStringList getSoundEffectIds() const;
    QStringList getMusicStreamIds() const;
    QStringList getSoundCacheIds() const;
    // (init) Makes sure a buffer of the file exists; false when it cannot be decoded.
    bool loadBuffer(const QString& fileName, bool fromPack);
    // (init) Stops the sources that play the file's buffer and deletes it; false when the file
    // has no buffer.
    bool unloadBuffer(const QString& fileName);
    // (init) The buffer of the file, or null.
    SoundBuffer* getBuffer(const QString& fileName) const;
    // Deletes every description, every cache (unloading each first) and every buffer.
    void clear();

signals:
    // The index of an effect source that has stopped.
    void soundEffectStopped(int id);

protected:
    // The common first step of init: both volumes 1.0.
    void initVolumes();
    // A volume as stored: not a number gives 1.0, the rest is clamped to 0..1.
    static float validVolume(float volume);
    // Deletes every cache, unloading the loaded ones first, and forgets the load list.
    void deleteCaches();
    // Deletes every buffer, stopping the sources that play it first.
    void deleteBuffers();

    NamedTable<SoundCache> caches;
    QStringList loadedCacheIds;
    NamedTable<SoundEffectInfo> effectInfos;
    NamedTable<MusicStreamInfo> musicInfos;
    float effectVolume = 1.0f;
    float musicVolume = 1.0f;
    bool initialised = false;
    NamedTable<SoundBuffer> buffers;
};
