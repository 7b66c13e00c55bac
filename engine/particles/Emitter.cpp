/*
 * Runs one emitter in a tree of emitters. Construction builds affectors and spawners from the
 * description, start() draws new start values and restarts them, and update() and draw() pass down
 * through the spawners. When the emitter's life is out, its spawners are made inactive but still
 * updated while they are alive. A nested emitter has a parent and the outermost a system, so
 * positions and the system are found by climbing the parents.
 */
#include "engine/particles/Emitter.h"

#include "engine/particles/Affector.h"
#include "engine/particles/AffectorInfo.h"
#include "engine/particles/EmitterInfo.h"
#include "engine/particles/EmitterSpawner.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/ParticleSpawner.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderManager.h"

Emitter::Emitter(EmitterInfo* info, ParticleSystem* system)
    : info(info), system(system)
{
    build();
}

Emitter::Emitter(EmitterInfo* info, Emitter* parent)
    : info(info), parent(parent)
{
    build();
}

Emitter::~Emitter()
{
    // All that build() made is owned here; the description is not.
    qDeleteAll(affectorList);
    qDeleteAll(particles);
    qDeleteAll(children);
}

void Emitter::build()
{
    // A kind that does not act on emitters returns null and is left out, so the list needs no null
    // checks later.
    for (AffectorInfo* affectorInfo : info->affectors())
        if (Affector* affector = affectorInfo->createForEmitter(this))
            affectorList.append(affector);
    for (ParticleInfo* particleInfo : info->particles())
        particles.append(new ParticleSpawner(particleInfo, this));
    for (EmitterInfo* childInfo : info->children())
        children.append(new EmitterSpawner(childInfo, this));
}

void Emitter::start()
{
    const Float4 area = info->getInitialPosition();
    const float x = FloatRange{area.x, area.z}.random();
    const float y = FloatRange{area.y, area.w}.random();
    pos = Float2{x, y};
    lifeLeft = info->getLifeTime().random();
    for (ParticleSpawner* spawner : particles)
        spawner->start();
    for (EmitterSpawner* spawner : children)
        spawner->start();
    // Affectors start last, as they may take the position and life just drawn as their start
    // values.
    for (Affector* affector : affectorList)
        affector->start();
}

void Emitter::update(float dt)
{
    lifeLeft -= dt;
    for (Affector* affector : affectorList)
        affector->update(dt);
    // Read after the affectors, since one of them may have just ended the life; the spawners are
    // then made inactive in this same update.
    const bool lifeOut = lifeLeft <= 0.0f;
    hasLiveParticles = false;
    for (ParticleSpawner* spawner : particles) {
        if (!spawner->isAlive())
            continue;
        if (lifeOut)
            spawner->setActive(false);
        spawner->update(dt);
        // Set for a spawner that was alive before its update, so one that dies during it still
        // keeps the emitter alive until the next update.
        hasLiveParticles = true;
    }
    hasLiveChildren = false;
    for (EmitterSpawner* spawner : children) {
        if (!spawner->isAlive())
            continue;
        if (lifeOut)
            spawner->setActive(false);
        spawner->update(dt);
        hasLiveChildren = true;
    }
}

bool Emitter::isAlive() const
{
    return lifeLeft > 0.0f || hasLiveParticles || hasLiveChildren;
}

// A global emitter is translated from where its parent's drawing left the transform to its own
// position in the frame of absolute positions; that is where the parent is drawn, which for a
// global parent is not its absolute position.
void Emitter::draw()
{
    RenderManager::pushMatrix();
    if (info->getPositionType() == POSITION_GLOBAL) {
        // With the parent drawn at (100, 50) and pos at (120, 50), the translation is (20, 0),
        // which puts the emitter at (120, 50) on top of the parent's transform.
        const Float2 origin = parentDrawnPosition();
        RenderManager::translate(pos.x - origin.x, pos.y - origin.y, 0.0f);
    } else {
        RenderManager::translate(pos.x, pos.y, 0.0f);
    }
    for (ParticleSpawner* spawner : particles)
        spawner->draw();
    for (EmitterSpawner* spawner : children)
        spawner->draw();
    RenderManager::popMatrix();
}

Float2 Emitter::absolutePosition() const
{
    Float2 base;
    if (parent)
        base = parent->absolutePosition();
    else if (system)
        base = system->getWorldPosition();
    // Adds pos for both position types, unlike drawnPosition(): under a system at (100, 50), a
    // global emitter at (20, 0) has the absolute position (120, 50) but is drawn at (20, 0).
    return Float2{base.x + pos.x, base.y + pos.y};
}

Float2 Emitter::drawnPosition() const
{
    if (info->getPositionType() == POSITION_GLOBAL)
        return pos;
    const Float2 origin = parentDrawnPosition();
    return Float2{origin.x + pos.x, origin.y + pos.y};
}

Float2 Emitter::parentDrawnPosition() const
{
    if (parent)
        return parent->drawnPosition();
    return system ? system->getWorldPosition() : Float2{};
}

ParticleSystem* Emitter::particleSystem() const
{
    return parent ? parent->particleSystem() : system;
}
