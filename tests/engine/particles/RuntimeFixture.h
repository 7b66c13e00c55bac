#pragma once

// Particle descriptions built by the tests in code, and the running parts of a system made
// from them: the first running emitter of a spawner, the first running particle of an emitter.

#include "engine/particles/Emitter.h"
#include "engine/particles/EmitterInfo.h"
#include "engine/particles/EmitterSpawner.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleInfo.h"
#include "engine/particles/ParticleSpawner.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// A system description of one top-level emitter that lives for ever.
struct OneEmitter
{
    OneEmitter() : system(std::make_unique<ParticleSystemInfo>("test_effect"))
    {
        emitter = new EmitterInfo(system.get());
        system->addEmitter(emitter);
    }

    // A particle description of the emitter, living for ever, without texture unless given.
    ParticleInfo* addParticle(const QString& texture = QString())
    {
        auto* particle = new ParticleInfo(emitter);
        emitter->addParticle(particle);
        if (!texture.isEmpty())
            particle->setTexture(texture);
        return particle;
    }

    std::unique_ptr<ParticleSystemInfo> system;
    EmitterInfo* emitter = nullptr;
};

// Sets a fixed count, delay, pool and life on a description.
inline void setCounts(CommonInfo* info, uint amountMin, uint amountMax, uint max,
                      float life = 100000000.0f, float delay = 1.0f)
{
    info->setSpawnAmount(UIntRange{amountMin, amountMax});
    info->setSpawnMax(max);
    info->setLifeTime(FloatRange{life, life});
    info->setSpawnDelay(FloatRange{delay, delay});
}

// The first running emitter of the system's first spawner; null when none.
inline Emitter* firstEmitter(const ParticleSystem& system)
{
    if (system.getSpawners().isEmpty() || system.getSpawners().first()->runningItems().isEmpty())
        return nullptr;
    return system.getSpawners().first()->runningItems().first();
}

// The first running particle of the emitter's first particle spawner; null when none.
inline Particle* firstParticle(const Emitter* emitter)
{
    if (!emitter || emitter->particleSpawners().isEmpty()
        || emitter->particleSpawners().first()->runningItems().isEmpty())
        return nullptr;
    return emitter->particleSpawners().first()->runningItems().first();
}

// Every test starts the C random generator from the same seed, so draws repeat.
class SeededTest : public testing::Test
{
protected:
    void SetUp() override { std::srand(1234); }
};
