/*
 * Maps an affector kind number to a new description object. The kinds that suit both holders share
 * one template, and the particle function adds the kinds that need a particle before falling back
 * to it.
 */
#include "engine/particles/AffectorInfoFactory.h"

#include "engine/particles/BezierAffectorInfo.h"
#include "engine/particles/ColourAffectorInfo.h"
#include "engine/particles/NewtonianAffectorInfo.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/RotationAffectorInfo.h"
#include "engine/particles/ScaleAffectorInfo.h"
#include "engine/particles/TargetAffectorInfo.h"

namespace {

// The description of a kind that acts on both emitters and particles; null for another kind.
template <typename Holder>
AffectorInfo* createMovingAffectorInfo(int kind, Holder* holder)
{
    // The type of holder picks the constructor overload, so the description records the right one
    // of its two holders.
    switch (kind) {
    case AFFECTOR_NEWTONIAN:
        return new NewtonianAffectorInfo(holder);
    case AFFECTOR_TARGET:
        return new TargetAffectorInfo(holder);
    case AFFECTOR_BEZIER:
        return new BezierAffectorInfo(holder);
    default:
        return nullptr;
    }
}

} // namespace

AffectorInfo* createAffectorInfoForEmitter(int kind, EmitterInfo* holder)
{
    // Colour, scale and rotation reach the template's default branch here and give null.
    return createMovingAffectorInfo(kind, holder);
}

AffectorInfo* createAffectorInfoForParticle(int kind, ParticleInfo* holder)
{
    switch (kind) {
    case AFFECTOR_COLOUR:
        return new ColourAffectorInfo(holder);
    case AFFECTOR_SCALE:
        return new ScaleAffectorInfo(holder);
    case AFFECTOR_ROTATION:
        return new RotationAffectorInfo(holder);
    default:
        // A number that is no known kind also ends here and comes back as null.
        return createMovingAffectorInfo(kind, holder);
    }
}
