// A sprite cache-list file; each cache it enters is then loaded (its sprite files and images
// read from the game's pack) and unloaded, as the game does when a screen opens and closes.
#include "FuzzEnvironment.h"
#include "FuzzKeptEngine.h"
#include "FuzzTargetRegistry.h"

#include "engine/render/SpriteManager.h"

OSTREL_FUZZ_TARGET(sprite_cache)
{
    FuzzKeptEngine engine;
    SpriteManager::loadCacheListFile(FuzzEnvironment::packFile(data), true);
    for (const QString& id : SpriteManager::getCacheNames()) {
        SpriteManager::loadCache(id);
        // Unloading releases the tiles of the game's images no longer used: kept, the next
        // input naming them need not cut them again.
        engine.keepGameImageTiles();
        SpriteManager::unloadCache(id);
    }
}
