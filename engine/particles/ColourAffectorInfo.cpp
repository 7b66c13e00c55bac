/*
 * Holds the two end colours of a colour change, clamped once when set so that the running affector
 * can blend them without checking ranges.
 */
#include "engine/particles/ColourAffectorInfo.h"

#include "engine/core/Helpers.h"
#include "engine/particles/ColourAffector.h"
#include "engine/particles/ParticleEnums.h"

namespace {

// Works per channel: (1.5, -0.2, 0.5, 1) becomes (1, 0, 0.5, 1).
Float4 clamped(const Float4& rgba)
{
    return Float4{clampToUnit(rgba.x), clampToUnit(rgba.y), clampToUnit(rgba.z),
                  clampToUnit(rgba.w)};
}

} // namespace

int ColourAffectorInfo::type() const
{
    return AFFECTOR_COLOUR;
}

void ColourAffectorInfo::setStartColour(const Float4& rgba)
{
    startColour = clamped(rgba);
}

void ColourAffectorInfo::setEndColour(const Float4& rgba)
{
    endColour = clamped(rgba);
}

Affector* ColourAffectorInfo::createForParticle(Particle* particle)
{
    return new ColourAffector(this, particle);
}
