/*
 * Records which description holds this one, and creates no running affector unless a derived kind
 * overrides the create methods.
 */
#include "engine/particles/AffectorInfo.h"

AffectorInfo::AffectorInfo(EmitterInfo* emitter)
    : emitterHolder(emitter)
{
}

AffectorInfo::AffectorInfo(ParticleInfo* particle)
    : particleHolder(particle)
{
}

AffectorInfo::~AffectorInfo() = default;

Affector* AffectorInfo::createForEmitter(Emitter*)
{
    return nullptr;
}

Affector* AffectorInfo::createForParticle(Particle*)
{
    return nullptr;
}
