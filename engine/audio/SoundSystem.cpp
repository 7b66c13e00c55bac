/*
 * Keeps the tables of descriptions, caches and decoded buffers, and leaves the audio library to
 * virtual calls that a subclass answers. A request for a buffer goes through loadBuffer, which
 * decodes a file once through createBuffer and afterwards finds it by name. Every deletion of a
 * single buffer first goes through releaseBuffer, so that no source still holds it. Loaded caches
 * are tracked by id in loadedCacheIds, and most calls depend on the initialised flag, so teardown
 * through clear has to run while that flag is still set.
 */
#include "engine/audio/SoundSystem.h"

#include "engine/audio/SoundCacheXmlHandler.h"
#include "engine/audio/SoundXmlHandler.h"

#include <cmath>

SoundSystem::SoundSystem() = default;

SoundSystem::~SoundSystem()
{
    // The subclass and its sources are gone: release nothing through it, just delete.
    initialised = false;
    // releaseBuffer is pure virtual at this level and must not be reached from here, so the tables
    // are emptied directly. With the flag already down, unloadBuffer and unloadSoundCache return
    // before they touch anything.
    caches.deleteAll();
    buffers.deleteAll();
}

void SoundSystem::initVolumes()
{
    effectVolume = 1.0f;
    musicVolume = 1.0f;
}

float SoundSystem::validVolume(float volume)
{
    // Comparisons with NaN are false, so a clamp cannot order it and it is tested first. Otherwise
    // 1.7 gives 1 and -0.2 gives 0.
    return std::isnan(volume) ? 1.0f : qBound(0.0f, volume, 1.0f);
}

void SoundSystem::loadSoundInfos(const QString& file, bool fromPack)
{
    if (!initialised)
        return;
    SoundXmlHandler handler(&effectInfos, &musicInfos);
    handler.parse(file, fromPack, false);
}

void SoundSystem::loadSoundCaches(const QString& file, bool fromPack)
{
    SoundCacheXmlHandler handler(&caches, this);
    handler.parse(file, fromPack, false);
}

void SoundSystem::loadSoundCache(const QString& id)
{
    SoundCache* cache = initialised ? caches.value(id) : nullptr;
    // The load list lets load() run once per cache until unloadSoundCache takes the id off again.
    if (!cache || loadedCacheIds.contains(id))
        return;
    cache->load();
    loadedCacheIds.append(id);
}

void SoundSystem::unloadSoundCache(const QString& id)
{
    SoundCache* cache = initialised ? caches.value(id) : nullptr;
    if (!cache || !loadedCacheIds.contains(id))
        return;
    cache->unload();
    loadedCacheIds.removeAll(id);
}

bool SoundSystem::isSoundCacheLoaded(const QString& id) const
{
    return initialised && loadedCacheIds.contains(id);
}

bool SoundSystem::hasSoundCache(const QString& id) const
{
    return initialised && caches.contains(id);
}

bool SoundSystem::removeSoundCache(const QString& id)
{
    if (!hasSoundCache(id))
        return false;
    // Must come before take: unloadSoundCache looks the cache up in the table by its id.
    unloadSoundCache(id);
    delete caches.take(id);
    return true;
}

SoundEffectInfo* SoundSystem::getSoundEffectInfo(const QString& id) const
{
    return initialised ? effectInfos.value(id) : nullptr;
}

MusicStreamInfo* SoundSystem::getMusicStreamInfo(const QString& id) const
{
    return initialised ? musicInfos.value(id) : nullptr;
}

bool SoundSystem::removeSoundEffectInfo(const QString& id)
{
    SoundEffectInfo* info = effectInfos.value(id);
    if (!info || isSoundEffectPlaying(info))
        return false;
    delete effectInfos.take(id);
    return true;
}

bool SoundSystem::removeMusicStreamInfo(const QString& id)
{
    MusicStreamInfo* info = musicInfos.take(id);
    // An unknown id gives null, which delete accepts; afterwards the pointer is only compared, not
    // followed.
    delete info;
    return info != nullptr;
}

QStringList SoundSystem::getSoundEffectIds() const
{
    return effectInfos.names();
}

QStringList SoundSystem::getMusicStreamIds() const
{
    return musicInfos.names();
}

QStringList SoundSystem::getSoundCacheIds() const
{
    return caches.names();
}

bool SoundSystem::loadBuffer(const QString& fileName, bool fromPack)
{
    if (!initialised)
        return false;
    // No count of users is kept: however often a file was loaded, one unloadBuffer deletes its
    // buffer.
    if (buffers.contains(fileName))
        return true;
    return buffers.insert(fileName, createBuffer(fileName, fromPack));
}

bool SoundSystem::unloadBuffer(const QString& fileName)
{
    SoundBuffer* buffer = initialised ? buffers.take(fileName) : nullptr;
    if (!buffer)
        return false;
    releaseBuffer(buffer);
    delete buffer;
    return true;
}

SoundBuffer* SoundSystem::getBuffer(const QString& fileName) const
{
    return initialised ? buffers.value(fileName) : nullptr;
}

void SoundSystem::deleteCaches()
{
    for (const QString& id : caches.names()) {
        if (loadedCacheIds.contains(id))
            unloadSoundCache(id);
    }
    loadedCacheIds.clear();
    caches.deleteAll();
}

void SoundSystem::deleteBuffers()
{
    for (const QString& fileName : buffers.names()) {
        SoundBuffer* buffer = buffers.take(fileName);
        releaseBuffer(buffer);
        delete buffer;
    }
}

void SoundSystem::clear()
{
    effectInfos.deleteAll();
    musicInfos.deleteAll();
    // Caches go before buffers, so that unloading a cache still finds the buffers in their table.
    deleteCaches();
    deleteBuffers();
}
