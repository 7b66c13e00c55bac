#include "engine/particles/NewtonianAffectorInfo.h"

#include "engine/particles/ParticleEnums.h"

int NewtonianAffectorInfo::type() const
{
    return AFFECTOR_NEWTONIAN;
}
