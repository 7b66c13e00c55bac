/*
 * Turns the progress computed by TimedAffector::update into a particle's width and height scale.
 * Every path goes through setScale, so the lock holds for start values too.
 */
#include "engine/particles/ScaleAffector.h"

#include "engine/particles/Particle.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/ScaleAffectorInfo.h"

inline ScaleAffectorInfo* ScaleAffector::description() const
{
    return static_cast<ScaleAffectorInfo*>(getInfo());
}

ScaleAffector::ScaleAffector(ScaleAffectorInfo* info, Particle* particle)
    : TimedAffector(info, particle)
{
    ScaleAffector::start();
}

void ScaleAffector::applyStartValue(int action)
{
    const Float2 from = description()->getStartScale();
    const Float2 to = description()->getEndScale();
    if (action == ACTION_LOOP || action == ACTION_PING_PONG) {
        applyValue(0.0f);
    } else if (action == ACTION_RANDOM) {
        // The axes are drawn separately, so an unlocked random scale need not keep the proportions
        // of either end.
        const float width = FloatRange{from.x, to.x}.random();
        const float height = FloatRange{from.y, to.y}.random();
        setScale(width, height);
    } else {
        setScale(1.0f, 1.0f);
    }
}

void ScaleAffector::applyValue(float q)
{
    const Float2 from = description()->getStartScale();
    const Float2 to = description()->getEndScale();
    setScale(from.x + q * (to.x - from.x), from.y + q * (to.y - from.y));
}

void ScaleAffector::setScale(float width, float height)
{
    // When locked, the height passed in is dropped: (2, 3) is set as (2, 2).
    getParticle()->setScale(width, description()->isLocked() ? width : height);
}
