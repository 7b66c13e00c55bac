/*
 * Collects effect ids, turns them into a list of distinct files and asks the back end to load or
 * unload a buffer for each. Only files for which loadBuffer succeeded are recorded, and unload
 * goes by that record.
 */
#include "engine/audio/SoundCache.h"

#include "engine/audio/SoundEffectInfo.h"
#include "engine/audio/SoundSystem.h"

SoundCache::SoundCache(const QString& id, SoundSystem* system, bool fromPack)
    : id(id), system(system), fromPack(fromPack)
{
}

SoundCache::~SoundCache()
{
    unload();
}

void SoundCache::addSoundEffect(const QString& effectId)
{
    if (!effectIds.contains(effectId))
        effectIds.append(effectId);
}

QStringList SoundCache::distinctFiles() const
{
    QStringList files;
    for (const QString& effectId : effectIds) {
        // Ids are resolved at load time, so descriptions have to be known before the cache is
        // loaded, not before members are added.
        const SoundEffectInfo* info = system->getSoundEffectInfo(effectId);
        if (info && !files.contains(info->getFileName()))
            files.append(info->getFileName());
    }
    return files;
}

void SoundCache::load()
{
    for (const QString& file : distinctFiles()) {
        if (system->loadBuffer(file, fromPack))
            loadedFiles.append(file);
    }
}

void SoundCache::unload()
{
    for (const QString& file : loadedFiles)
        system->unloadBuffer(file);
    loadedFiles.clear();
}
