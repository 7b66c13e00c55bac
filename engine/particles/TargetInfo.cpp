/*
 * Starts a target as absolute: its point is used unshifted.
 */
#include "engine/particles/TargetInfo.h"

#include "engine/particles/ParticleEnums.h"

TargetInfo::TargetInfo()
    : type(TARGET_ABSOLUTE)
{
}
