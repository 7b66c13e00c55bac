/*
 * Owns the targets that its affectors walk through by index, and builds such an affector for an
 * emitter or a particle.
 */
#include "engine/particles/TargetAffectorInfo.h"

#include "engine/particles/TargetAffector.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/TargetInfo.h"

TargetAffectorInfo::~TargetAffectorInfo()
{
    qDeleteAll(targets);
}

int TargetAffectorInfo::type() const
{
    return AFFECTOR_TARGET;
}

TargetInfo* TargetAffectorInfo::target(int index) const
{
    return index >= 0 && index < targets.size() ? targets.at(index) : nullptr;
}

void TargetAffectorInfo::addTarget(TargetInfo* target)
{
    if (target)
        targets.append(target);
}

void TargetAffectorInfo::removeTarget(int index)
{
    // takeAt removes the pointer from the list before it is deleted, so the destructor cannot
    // delete it again. Later targets move down one index.
    if (index >= 0 && index < targets.size())
        delete targets.takeAt(index);
}

Affector* TargetAffectorInfo::createForEmitter(Emitter* emitter)
{
    return new TargetAffector(this, emitter);
}

Affector* TargetAffectorInfo::createForParticle(Particle* particle)
{
    return new TargetAffector(this, particle);
}
