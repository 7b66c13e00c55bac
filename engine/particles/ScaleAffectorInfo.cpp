#include "engine/particles/ScaleAffectorInfo.h"

#include "engine/particles/ParticleEnums.h"

int ScaleAffectorInfo::type() const
{
    return AFFECTOR_SCALE;
}
