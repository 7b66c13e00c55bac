// The level list "xml/levels.xml", read in place of the pack's: the content database is built
// from it (each world file it names read from the pack), walked as the game walks its worlds
// and levels, and deleted.
#include "FuzzGameData.h"
#include "FuzzPackOverlay.h"
#include "FuzzTargetRegistry.h"

OSTREL_FUZZ_TARGET(level_list)
{
    FuzzPackOverlay levelList(data, "xml/levels.xml");
    FuzzGameData::buildWalkAndDestroy();
}
