// A sprite file, read as SpriteManager reads one named by a cache or the game.
#include "FuzzEngine.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/render/SpriteManager.h"

OSTREL_FUZZ_TARGET(sprite_file)
{
    FuzzEngine engine;
    SpriteManager::loadSpriteFile(FuzzEnvironment::packFile(data), true);
}
