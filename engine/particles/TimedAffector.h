#pragma once

#include "engine/particles/Affector.h"

class TimedAffectorInfo;

// What the colour, scale and rotation affectors share: a value of the particle that runs from
// a start value to an end value over a period (a fixed time, or the particle's life), looping
// or going back and forth, for a number of periods or for ever. The kinds say how their value
// starts and how a point between start and end is applied.
class TimedAffector : public Affector
{
public:
    TimedAffector(TimedAffectorInfo* info, Particle* particle);

    // Resets the period and the counter, then sets the start value of the action.
    void start() override;
    // Counts the period down and applies the value of the point reached in it.
    void update(float dt) override;

    // Seconds left in the current period.
    float getTimer() const { return timer; }

protected:
    // Sets the start value of the action (an ActionType value).
    virtual void applyStartValue(int action) = 0;
    // Sets the value at fraction q between the start (0) and end (1) values; q may leave 0..1.
    virtual void applyValue(float q) = 0;

private:
    void resetPeriod();

    // The description: the base's info, as its kind.
    TimedAffectorInfo* description() const;

    float period = 0.0f;
    float timer = 0.0f;
    bool counted = false;
    unsigned int counter = 0;
};
