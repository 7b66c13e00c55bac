// A sprite file, read as SpriteManager reads one named by a cache or the game.
#include "FuzzEnvironment.h"
#include "FuzzKeptEngine.h"
#include "FuzzTargetRegistry.h"

#include "engine/render/SpriteManager.h"

OSTREL_FUZZ_TARGET(sprite_file)
{
    FuzzKeptEngine engine;
    SpriteManager::loadSpriteFile(FuzzEnvironment::packFile(data), true);
}
