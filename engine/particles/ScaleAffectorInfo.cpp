/*
 * Gives the scale description its type value and builds the running affector that reads its
 * scales.
 */
#include "engine/particles/ScaleAffectorInfo.h"

#include "engine/particles/ScaleAffector.h"
#include "engine/particles/ParticleEnums.h"

int ScaleAffectorInfo::type() const
{
    return AFFECTOR_SCALE;
}

Affector* ScaleAffectorInfo::createForParticle(Particle* particle)
{
    return new ScaleAffector(this, particle);
}
