/*
 * Builds all emitters of a description up front; as each Emitter builds its own child spawners,
 * nested spawn max counts multiply, which EmitterInfo::poolSize() adds up.
 */
#include "engine/particles/EmitterSpawner.h"

#include "engine/particles/EmitterInfo.h"

EmitterSpawner::EmitterSpawner(EmitterInfo* info, ParticleSystem* system)
    : ItemSpawner<Emitter>(info), description(info)
{
    for (uint i = 0; i < info->getSpawnMax(); ++i)
        addToPool(new Emitter(info, system));
}

EmitterSpawner::EmitterSpawner(EmitterInfo* info, Emitter* parent)
    : ItemSpawner<Emitter>(info), description(info)
{
    for (uint i = 0; i < info->getSpawnMax(); ++i)
        addToPool(new Emitter(info, parent));
}
