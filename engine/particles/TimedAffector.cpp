/*
 * Counts a period down and hands the progress to the derived kind through applyValue. Until start
 * has run, the period is 0 and update does nothing; derived constructors therefore call start
 * themselves.
 */
#include "engine/particles/TimedAffector.h"

#include "engine/particles/ParticleEnums.h"
#include "engine/particles/TimedAffectorInfo.h"

#include <cmath>

namespace {

// Periods shorter than this leave the value as it is.
constexpr float MinimumPeriod = 0.000001f;

} // namespace

inline TimedAffectorInfo* TimedAffector::description() const
{
    return static_cast<TimedAffectorInfo*>(getInfo());
}

TimedAffector::TimedAffector(TimedAffectorInfo* info, Particle* particle)
    : Affector(info, particle)
{
}

void TimedAffector::start()
{
    resetPeriod();
    counter = description()->getCounter();
    // Tells a counter that began at 0, which means endless, from one that has run down to 0.
    counted = counter != 0;
    applyStartValue(description()->getActionType());
}

// A timer of no known type has a period of 0, which leaves the value unchanged.
void TimedAffector::resetPeriod()
{
    switch (description()->getTimerType()) {
    case TIMER_FIXED:
        period = description()->getTimerValue();
        break;
    case TIMER_LIFE_TIME:
        period = holderLife();
        break;
    default:
        period = 0.0f;
        break;
    }
    timer = period;
}

void TimedAffector::update(float dt)
{
    if (std::fabs(period) < MinimumPeriod)
        return;
    timer -= dt;
    bool wrapped = false;
    if (timer < 0.0f) {
        // The time past the end is carried into the new period: with period 2, a timer at -0.2
        // restarts at 1.8, so p is 0.1.
        const float overshoot = timer;
        resetPeriod();
        timer += overshoot;
        wrapped = true;
    }
    const int action = description()->getActionType();
    if (counted) {
        if (counter == 0)
            return;
        if (wrapped && --counter == 0) {
            // The last period ends on its exact final value: back at the start for ping_pong, at
            // the end otherwise.
            applyValue(action == ACTION_PING_PONG ? 0.0f : 1.0f);
            return;
        }
    }
    const float p = 1.0f - timer / period;
    if (action == ACTION_LOOP)
        applyValue(p);
    else if (action == ACTION_PING_PONG)
        applyValue(p <= 0.5f ? 2.0f * p : 1.0f - 2.0f * (p - 0.5f));
}
