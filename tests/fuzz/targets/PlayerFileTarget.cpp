// A player file as the game reads it at start: the stored, scrambled bytes read into a fresh
// options store, its players, their profiles and records.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "game/content/OptionsStore.h"
#include "game/content/PlayerFile.h"

OSTREL_FUZZ_TARGET(player_file)
{
    OptionsStore::create();
    PlayerFile::readBytes(data);
    OptionsStore::destroy();
}
