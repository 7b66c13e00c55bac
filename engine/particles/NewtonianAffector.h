#pragma once

#include "engine/particles/Affector.h"

class NewtonianAffectorInfo;

// Moves its holder at a speed in a direction, both drawn at each start, changed by the
// description's constant acceleration. The motion is kept as a velocity, from which the speed
// and the direction are read, so that an update costs no trigonometry.
class NewtonianAffector : public Affector
{
public:
    NewtonianAffector(NewtonianAffectorInfo* info, Emitter* emitter);
    NewtonianAffector(NewtonianAffectorInfo* info, Particle* particle);

    // Draws the speed, then the direction, from the description's ranges.
    void start() override;
    // Adds dt times the acceleration to the velocity, then moves the holder by dt times it.
    void update(float dt) override;

    // Pixels per second.
    float speed() const;
    // Degrees from +x towards +y.
    float direction() const;

private:
    // The description: the base's info, as its kind.
    NewtonianAffectorInfo* description() const;

    Float2 velocity;
};
