/*
 * Sets a particle's colour from two end colours in the description, which are read afresh at each
 * call rather than copied, so a change to the description shows in running affectors.
 */
#include "engine/particles/ColourAffector.h"

#include "engine/particles/ColourAffectorInfo.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleEnums.h"

inline ColourAffectorInfo* ColourAffector::description() const
{
    return static_cast<ColourAffectorInfo*>(getInfo());
}

ColourAffector::ColourAffector(ColourAffectorInfo* info, Particle* particle)
    : TimedAffector(info, particle)
{
    ColourAffector::start();
}

void ColourAffector::applyStartValue(int action)
{
    if (action == ACTION_LOOP || action == ACTION_PING_PONG) {
        applyValue(0.0f);
    } else if (action == ACTION_RANDOM) {
        // Each channel has its own draw, so the result can be a mix that lies off the straight
        // line between the two colours.
        const Float4 from = description()->getStartColour();
        const Float4 to = description()->getEndColour();
        Float4 colour;
        for (int i = 0; i < 4; ++i)
            colour[i] = FloatRange{from[i], to[i]}.random();
        getParticle()->setColour(colour.x, colour.y, colour.z, colour.w);
    }
}

void ColourAffector::applyValue(float q)
{
    const Float4 from = description()->getStartColour();
    const Float4 to = description()->getEndColour();
    // Linear in q: a channel going from 0.2 to 0.6 is 0.3 at q = 0.25.
    getParticle()->setColour(from.x + q * (to.x - from.x), from.y + q * (to.y - from.y),
                             from.z + q * (to.z - from.z), from.w + q * (to.w - from.w));
}
