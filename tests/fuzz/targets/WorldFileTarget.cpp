// A world's level file, read in place of the pack's "xml/levels/world_1.xml", the first file
// that the game's level list names: the content database is built with it, walked as the game
// walks its worlds and levels, and deleted.
#include "FuzzGameData.h"
#include "FuzzPackOverlay.h"
#include "FuzzTargetRegistry.h"

OSTREL_FUZZ_TARGET(world_file)
{
    FuzzPackOverlay worldFile(data, "xml/levels/world_1.xml");
    FuzzGameData::buildWalkAndDestroy();
}
