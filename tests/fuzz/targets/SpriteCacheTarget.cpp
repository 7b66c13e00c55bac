// A sprite cache-list file; each cache it enters is then loaded (its sprite files and images
// read from the game's pack) and unloaded, as the game does when a screen opens and closes.
#include "FuzzEngine.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/render/SpriteManager.h"

OSTREL_FUZZ_TARGET(sprite_cache)
{
    FuzzEngine engine;
    SpriteManager::loadCacheListFile(FuzzEnvironment::packFile(data), true);
    for (const QString& id : SpriteManager::getCacheNames()) {
        SpriteManager::loadCache(id);
        SpriteManager::unloadCache(id);
    }
}
