/*
 * Makes the running affectors of this description; they keep a pointer to it and read its
 * acceleration in every update, so it must outlive them.
 */
#include "engine/particles/NewtonianAffectorInfo.h"

#include "engine/particles/NewtonianAffector.h"
#include "engine/particles/ParticleEnums.h"

int NewtonianAffectorInfo::type() const
{
    return AFFECTOR_NEWTONIAN;
}

Affector* NewtonianAffectorInfo::createForEmitter(Emitter* emitter)
{
    return new NewtonianAffector(this, emitter);
}

Affector* NewtonianAffectorInfo::createForParticle(Particle* particle)
{
    return new NewtonianAffector(this, particle);
}
