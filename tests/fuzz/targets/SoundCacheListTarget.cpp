// A sound cache file ("xml/sound_cache.xml", the list of the game's sound caches and their
// effects), read through the sound manager as the engine reads it at start, against the game's
// sound descriptions; every cache it enters is then loaded (its effects' sounds decoded from
// the pack), unloaded and deleted, as the game loads and unloads its caches.
#include "FuzzEnvironment.h"
#include "FuzzSound.h"
#include "FuzzTargetRegistry.h"

#include "engine/audio/SoundManager.h"

#include <QStringList>

OSTREL_FUZZ_TARGET(sound_cache_list)
{
    FuzzSound::start();
    SoundManager::loadSoundCaches(FuzzEnvironment::packFile(data));
    const QStringList caches = SoundManager::getSoundCacheIds();
    for (const QString& id : caches)
        SoundManager::loadSoundCache(id);
    for (const QString& id : caches) {
        SoundManager::unloadSoundCache(id);
        SoundManager::removeSoundCache(id);
    }
}
