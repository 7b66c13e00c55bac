// A particle file (its textures read from the game's pack).
#include "FuzzEngine.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/particles/ParticleSystemRegistry.h"

OSTREL_FUZZ_TARGET(particle_file)
{
    FuzzEngine engine;
    ParticleSystemRegistry::loadFile(FuzzEnvironment::packFile(data), true);
}
