/*
 * Turns a description into running emitter spawners and drives them until the last one ends. build
 * makes the spawners once, update advances them and removes the ended ones, and draw renders those
 * left. The holder calls setParentOffset before update, so that the world position is current
 * while the spawners run.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/ResourceTracker.h"
#include "engine/particles/EmitterInfo.h"
#include "engine/particles/EmitterSpawner.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/render/RenderManager.h"

ParticleSystem::ParticleSystem(const QString& id)
    : info(ParticleSystemRegistry::find(id))
{
    build();
}

ParticleSystem::ParticleSystem(ParticleSystemInfo* info)
    : info(info)
{
    build();
}

ParticleSystem::~ParticleSystem()
{
    qDeleteAll(spawners);
}

void ParticleSystem::build()
{
    if (!info)
        return;
    ResourceTracker::markUsed(QStringLiteral("particle_system"), info->id());
    for (EmitterInfo* emitterInfo : info->emitters()) {
        auto* spawner = new EmitterSpawner(emitterInfo, this);
        // The order matters: the spawner is started first and only then made inactive, so that it
        // spawns its emitters once.
        spawner->start();
        spawner->setActive(false);
        spawners.append(spawner);
    }
}

QString ParticleSystem::getId() const
{
    return info ? info->id() : QString();
}

void ParticleSystem::setParentOffset(const Float2& offset)
{
    // A changed position reaches the world position only at the next call. Offset (100, 50) and
    // position (5, -10) give (105, 40).
    worldPosition = Float2{offset.x + position.x, offset.y + position.y};
}

// The flag is set before the signal goes out, so that nothing of the system is touched after
// a slot that (against the rules) deleted it.
void ParticleSystem::update(float deltaTime)
{
    int kept = 0;
    // Living spawners move down over the ended ones in one pass, which keeps their order: if B of
    // A, B, C ends, C moves to index 1 and kept is 2. The slots past kept hold stale pointers
    // until the resize drops them.
    for (int i = 0; i < spawners.size(); ++i) {
        EmitterSpawner* spawner = spawners[i];
        spawner->update(deltaTime);
        if (spawner->isAlive())
            spawners[kept++] = spawner;
        else
            delete spawner;
    }
    spawners.resize(kept);
    if (spawners.isEmpty() && !deadEmitted) {
        deadEmitted = true;
        emit systemDead();
    }
}

void ParticleSystem::draw()
{
    RenderManager::pushMatrix();
    RenderManager::translate(position.x, position.y, 0.0f);
    for (EmitterSpawner* spawner : spawners)
        spawner->draw();
    RenderManager::popMatrix();
}
