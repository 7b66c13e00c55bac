/*
 * Gives the rotation description its type value and builds the running affector that reads its
 * angles.
 */
#include "engine/particles/RotationAffectorInfo.h"

#include "engine/particles/RotationAffector.h"
#include "engine/particles/ParticleEnums.h"

int RotationAffectorInfo::type() const
{
    return AFFECTOR_ROTATION;
}

Affector* RotationAffectorInfo::createForParticle(Particle* particle)
{
    return new RotationAffector(this, particle);
}
