#include "engine/particles/RotationAffectorInfo.h"

#include "engine/particles/ParticleEnums.h"

int RotationAffectorInfo::type() const
{
    return AFFECTOR_ROTATION;
}
