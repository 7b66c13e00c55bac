/*
 * Gives the program one static entry to sound and forwards requests to the back end that init
 * creates. init comes first and shutdown last; between them the singleton holds the back end and
 * the fromPack choice. backEnd() is null before init, after shutdown, with noSound set or when the
 * back end could not start, and the forwarding methods then do nothing or answer false, 0, -1 or
 * an empty list. Stops travel the other way, from the back end's signal to the manager's own.
 */
#include "engine/audio/SoundManager.h"

#include "engine/audio/OpenALSoundSystem.h"

SoundManager* SoundManager::singleton = nullptr;

SoundManager::SoundManager() = default;

SoundManager::~SoundManager() = default;

// False means that this call created no back end, because the manager exists already or noSound is
// set. True does not promise sound: without a usable device the back end is deleted again and the
// manager stays without one, so isInitialised is the call that tells.
bool SoundManager::init(bool noSound, unsigned soundEffectCount, unsigned musicStreamCount,
                        bool fromPack)
{
    if (singleton)
        return false;
    singleton = new SoundManager;
    singleton->fromPack = fromPack;
    if (noSound)
        return false;
    auto* system = new OpenALSoundSystem;
    system->init(soundEffectCount, musicStreamCount);
    if (!system->isInitialised()) {
        system->shutdown();
        delete system;
        return true;
    }
    singleton->soundSystem = system;
    connect(system, &SoundSystem::soundEffectStopped, singleton, &SoundManager::soundEffectStopped);
    return true;
}

void SoundManager::shutdown()
{
    if (!singleton)
        return;
    if (SoundSystem* system = singleton->soundSystem) {
        // Effects still playing report their stop during this call, relayed through the singleton,
        // so the singleton is deleted last.
        system->shutdown();
        delete system;
    }
    delete singleton;
    singleton = nullptr;
}

SoundManager* SoundManager::instance()
{
    return singleton;
}

SoundSystem* SoundManager::backEnd()
{
    // A non-null result also means that the singleton exists, which lets callers read
    // singleton->fromPack without a check.
    return singleton ? singleton->soundSystem : nullptr;
}

SoundSystem* SoundManager::system()
{
    return backEnd();
}

bool SoundManager::isInitialised()
{
    SoundSystem* system = backEnd();
    return system && system->isInitialised();
}

void SoundManager::update(float deltaTime)
{
    if (SoundSystem* system = backEnd())
        system->update(deltaTime);
}

bool SoundManager::checkError()
{
    SoundSystem* system = backEnd();
    return system && system->checkError();
}

int SoundManager::getMemoryUsage()
{
    SoundSystem* system = backEnd();
    return system ? system->getMemoryUsage() : 0;
}

void SoundManager::loadSoundInfos(const QString& file)
{
    if (SoundSystem* system = backEnd())
        system->loadSoundInfos(file, singleton->fromPack);
}

void SoundManager::loadSoundCaches(const QString& file)
{
    if (SoundSystem* system = backEnd())
        system->loadSoundCaches(file, singleton->fromPack);
}

void SoundManager::loadSoundCache(const QString& cacheId)
{
    // No fromPack here: the cache keeps the choice its file was read with.
    if (SoundSystem* system = backEnd())
        system->loadSoundCache(cacheId);
}

void SoundManager::unloadSoundCache(const QString& cacheId)
{
    if (SoundSystem* system = backEnd())
        system->unloadSoundCache(cacheId);
}

bool SoundManager::isSoundCacheLoaded(const QString& cacheId)
{
    SoundSystem* system = backEnd();
    return system && system->isSoundCacheLoaded(cacheId);
}

bool SoundManager::hasSoundCache(const QString& cacheId)
{
    SoundSystem* system = backEnd();
    return system && system->hasSoundCache(cacheId);
}

bool SoundManager::removeSoundCache(const QString& cacheId)
{
    SoundSystem* system = backEnd();
    return system && system->removeSoundCache(cacheId);
}

bool SoundManager::hasSoundEffect(const QString& id)
{
    SoundSystem* system = backEnd();
    // Tells only that a description is known; playSoundEffect still returns -1 while the effect's
    // file has no buffer loaded.
    return system && system->getSoundEffectInfo(id) != nullptr;
}

bool SoundManager::removeSoundEffectInfo(const QString& id)
{
    SoundSystem* system = backEnd();
    return system && system->removeSoundEffectInfo(id);
}

bool SoundManager::hasMusicStream(const QString& id)
{
    SoundSystem* system = backEnd();
    return system && system->getMusicStreamInfo(id) != nullptr;
}

bool SoundManager::removeMusicStreamInfo(const QString& id)
{
    SoundSystem* system = backEnd();
    return system && system->removeMusicStreamInfo(id);
}

QStringList SoundManager::getSoundEffectIds()
{
    SoundSystem* system = backEnd();
    return system ? system->getSoundEffectIds() : QStringList();
}

QStringList SoundManager::getMusicStreamIds()
{
    SoundSystem* system = backEnd();
    return system ? system->getMusicStreamIds() : QStringList();
}

QStringList SoundManager::getSoundCacheIds()
{
    SoundSystem* system = backEnd();
    return system ? system->getSoundCacheIds() : QStringList();
}

int SoundManager::playSoundEffect(const QString& id, float pitch)
{
    SoundSystem* system = backEnd();
    // The id returned is the number that stopSoundEffect, pauseSoundEffect and resumeSoundEffect
    // take; a pitch of 0 asks for a random one around 1.
    return system ? system->playSoundEffect(id, pitch) : -1;
}

void SoundManager::stopSoundEffect(int id)
{
    if (SoundSystem* system = backEnd())
        system->stopSoundEffect(id);
}

void SoundManager::pauseSoundEffect(int id)
{
    if (SoundSystem* system = backEnd())
        system->pauseSoundEffect(id);
}

void SoundManager::resumeSoundEffect(int id)
{
    if (SoundSystem* system = backEnd())
        system->resumeSoundEffect(id);
}

void SoundManager::stopAllSoundEffects()
{
    if (SoundSystem* system = backEnd())
        system->stopAllSoundEffects();
}

float SoundManager::getSoundEffectVolume()
{
    SoundSystem* system = backEnd();
    // 0 also stands for no back end, so it does not prove that effects are muted.
    return system ? system->getSoundEffectVolume() : 0.0f;
}

void SoundManager::setSoundEffectVolume(float volume)
{
    // Without a back end the value is dropped, not kept for a later init.
    if (SoundSystem* system = backEnd())
        system->setSoundEffectVolume(volume);
}

int SoundManager::playMusic(const QString& id, float fadeTime)
{
    SoundSystem* system = backEnd();
    return system ? system->playMusic(id, singleton->fromPack, fadeTime) : -1;
}

int SoundManager::changeMusic(int streamId, const QString& id, float fadeTime)
{
    SoundSystem* system = backEnd();
    return system ? system->changeMusic(streamId, id, singleton->fromPack, fadeTime) : -1;
}

void SoundManager::stopMusic(int streamId, float fadeTime)
{
    // The OpenAL back end hands this fade time on as given, while playMusic and changeMusic raise
    // a negative one to 0.
    if (SoundSystem* system = backEnd())
        system->stopMusic(streamId, fadeTime);
}

void SoundManager::stopAllMusic(float fadeTime)
{
    if (SoundSystem* system = backEnd())
        system->stopAllMusic(fadeTime);
}

void SoundManager::pauseMusic(int streamId)
{
    if (SoundSystem* system = backEnd())
        system->pauseMusic(streamId);
}

void SoundManager::resumeMusic(int streamId)
{
    if (SoundSystem* system = backEnd())
        system->resumeMusic(streamId);
}

void SoundManager::pauseAll()
{
    // More than pausing each sound: the OpenAL back end also halts the device's mixing where the
    // extension exists, so a sound started after this stays silent until resumeAll.
    if (SoundSystem* system = backEnd())
        system->pauseAll();
}

void SoundManager::resumeAll()
{
    if (SoundSystem* system = backEnd())
        system->resumeAll();
}

float SoundManager::getMusicVolume()
{
    SoundSystem* system = backEnd();
    return system ? system->getMusicVolume() : 0.0f;
}

void SoundManager::setMusicVolume(float volume)
{
    if (SoundSystem* system = backEnd())
        system->setMusicVolume(volume);
}
