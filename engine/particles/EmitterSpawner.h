#pragma once

#include "engine/particles/Emitter.h"
#include "engine/particles/ItemSpawner.h"

class EmitterInfo;
class ParticleSystem;

// Runs one emitter description: a pool of spawn max emitters started in batches. A top-level
// spawner belongs to a particle system, a child spawner to a running parent emitter.
class EmitterSpawner : public ItemSpawner<Emitter>
{
public:
    // A top-level spawner of the system (not owned), its pool built at once.
    EmitterSpawner(EmitterInfo* info, ParticleSystem* system);
    // A child spawner of the parent emitter (not owned), its pool built at once.
    EmitterSpawner(EmitterInfo* info, Emitter* parent);

    // The description.
    EmitterInfo* getInfo() const { return description; }

private:
    EmitterInfo* description;
};
