/*
 * Turns the progress that TimedAffector::update computes into a particle angle between the
 * description's two angles.
 */
#include "engine/particles/RotationAffector.h"

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/RotationAffectorInfo.h"

inline RotationAffectorInfo* RotationAffector::description() const
{
    return static_cast<RotationAffectorInfo*>(getInfo());
}

RotationAffector::RotationAffector(RotationAffectorInfo* info, Particle* particle)
    : TimedAffector(info, particle)
{
    // Called here and not in the base constructor, where applyStartValue is still pure virtual.
    RotationAffector::start();
}

void RotationAffector::applyStartValue(int action)
{
    const float from = description()->getStartAngle();
    const float to = description()->getEndAngle();
    if (action == ACTION_LOOP || action == ACTION_PING_PONG)
        applyValue(0.0f);
    else if (action == ACTION_RANDOM)
        getParticle()->setAngle(FloatRange{from, to}.random());
    else
        getParticle()->setAngle(0.0f);
}

void RotationAffector::applyValue(float q)
{
    // Linear in q: from 90 to 180 degrees, q = 0.5 gives 90 + 0.5 * 90 = 135.
    const float from = description()->getStartAngle();
    getParticle()->setAngle(from + q * (description()->getEndAngle() - from));
}
