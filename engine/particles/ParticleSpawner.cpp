/*
 * Fills the pool while the spawner is constructed, with as many particles as the description's
 * spawn max; a maximum of 0 adds none.
 */
#include "engine/particles/ParticleSpawner.h"

#include "engine/particles/ParticleInfo.h"

ParticleSpawner::ParticleSpawner(ParticleInfo* info, Emitter* emitter)
    : ItemSpawner<Particle>(info), description(info)
{
    for (uint i = 0; i < info->getSpawnMax(); ++i)
        addToPool(new Particle(info, emitter));
}
