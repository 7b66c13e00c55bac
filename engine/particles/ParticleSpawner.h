#pragma once

#include "engine/particles/ItemSpawner.h"
#include "engine/particles/Particle.h"

class Emitter;
class ParticleInfo;

// Runs one particle description inside a running emitter: a pool of spawn max particles
// started in batches.
class ParticleSpawner : public ItemSpawner<Particle>
{
public:
    // The spawner of the emitter (not owned), its pool built at once.
    ParticleSpawner(ParticleInfo* info, Emitter* emitter);

    // The description.
    ParticleInfo* getInfo() const { return description; }

private:
    ParticleInfo* description;
};
