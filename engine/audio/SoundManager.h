#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class SoundSystem;

// The one entry point of audio: plays sound effects and music by id, sets the two volumes,
// loads and unloads sound caches and relays the end of an effect as soundEffectStopped().
//
// A process-wide singleton made by init() and deleted by shutdown(), used on the GUI thread.
// Everything is forwarded to the OpenAL back end it owns. Without the singleton or without a
// back end (sound switched off, or no audio device) every call does nothing and returns -1,
// false, 0 or an empty list, so the game runs on silently.
class SoundManager : public QObject
{
    Q_OBJECT

public:
    // Makes the singleton; unless noSound, with an OpenAL back end of soundEffectCount effect
    // sources and musicStreamCount music streams, discarded when it cannot open a device.
    // fromPack says how description, cache and sound files are read. False when the singleton
    // existed already (nothing changes) or noSound is set; true otherwise, also without device.
    static bool init(bool noSound, unsigned soundEffectCount, unsigned musicStreamCount,
                     bool fromPack);
    // Shuts the back end down and deletes it and the singleton; nothing when none exists.
    static void shutdown();
    // The singleton, or null before init and after shutdown.
    static SoundManager* instance();
    // Whether a back end exists and is initialised.
    static bool isInitialised();
    // Polls the effect sources; each one found stopped emits soundEffectStopped.
    static void update(float deltaTime);
    // Drains the audio library's error state; true when an error was pending.
    static bool checkError();
    // Bytes of decoded sound held.
    static int getMemoryUsage();

    // Reads a sound description file ("xml/sounds.xml"); the first description of an id wins.
    static void loadSoundInfos(const QString& file);
    // Reads a sound cache file ("xml/sound_cache.xml"); the first cache of an id wins.
    static void loadSoundCaches(const QString& file);
    // Decodes the buffers of every effect of the cache unless it is unknown or loaded.
    static void loadSoundCache(const QString& cacheId);
    // Releases the buffers the cache loaded, stopping the sources that play them.
    static void unloadSoundCache(const QString& cacheId);
    static bool isSoundCacheLoaded(const QString& cacheId);
    static bool hasSoundCache(const QString& cacheId);
    // Unloads the cache when loaded, then deletes it; false for an unknown id.
    static bool removeSoundCache(const QString& cacheId);
    static bool hasSoundEffect(const QString& id);
    // Deletes the effect description; false when unknown or while a source plays or pauses it.
    static bool removeSoundEffectInfo(const QString& id);
    static bool hasMusicStream(const QString& id);
    // Deletes the music description; false when unknown.
    static bool removeMusicStreamInfo(const QString& id);
    // The ids of the effect descriptions, music descriptions and caches, in the order read.
    static QStringList getSoundEffectIds();
    static QStringList getMusicStreamIds();
    static QStringList getSoundCacheIds();

    // Plays the effect on the first idle source and returns its index; -1 when the id is
    // unknown, every source is busy or the effect's cache is not loaded. A pitch of 0 means 1
    // plus a random offset from the effect's frequency range.
    static int playSoundEffect(const QString& id, float pitch);
    // Stops the source (emitting soundEffectStopped); an index out of range is ignored.
    static void stopSoundEffect(int id);
    static void pauseSoundEffect(int id);
    static void resumeSoundEffect(int id);
    static void stopAllSoundEffects();
    // The effect volume, 0..1 (0 without back end); a new value is clamped, not a number
    // giving 1, and applied to every source.
    static float getSoundEffectVolume();
    static void setSoundEffectVolume(float volume);

    // Music calls hand their work to the music thread, which carries it out within about
    // 100 ms, and return at once.
    // Starts the music of the id on the first free stream, fading in over fadeTime seconds
    // (a negative time counts as 0): the stream index, or -1 for an unknown id or no free stream.
    static int playMusic(const QString& id, float fadeTime);
    // On a playing stream: fades its music out over fadeTime seconds, then the new music in over
    // the same time, and gives streamId. An index out of range, a free stream, or one whose
    // music has not started yet (that start is cancelled): as playMusic. A paused stream stays
    // as it is.
    static int changeMusic(int streamId, const QString& id, float fadeTime);
    // Fades the stream out over fadeTime seconds (below 1e-6: at once) and frees it.
    static void stopMusic(int streamId, float fadeTime);
    static void stopAllMusic(float fadeTime);
    // Pauses a playing stream; resumes a paused one.
    static void pauseMusic(int streamId);
    static void resumeMusic(int streamId);
    // Pauses every playing stream and effect; resumes every paused one. While everything is
    // paused the audio device stops mixing where it can, so that a paused game costs its
    // mixer no processor time; sound started meanwhile is heard once resumeAll runs.
    static void pauseAll();
    static void resumeAll();
    // The music volume, 0..1 (0 without back end), as the effect volume.
    static float getMusicVolume();
    static void setMusicVolume(float volume);

    // The back end, or null; for the engine's own parts and tests.
    static SoundSystem* system();

signals:
    // The source of that index stopped: its effect ended, or it was stopped.
    void soundEffectStopped(int id);

private:
    SoundManager();
    ~SoundManager() override;

    // The back end when the singleton and it exist, else null.
    static SoundSystem* backEnd();

    static SoundManager* singleton;

    SoundSystem* soundSystem = nullptr;
    bool fromPack = false;
};
