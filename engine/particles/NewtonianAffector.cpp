/*
 * Integrates a velocity drawn from the description's ranges and writes the result back to the
 * holder, be it an emitter or a particle, through the position functions of the base.
 */
#include "engine/particles/NewtonianAffector.h"

#include "engine/particles/AngleMath.h"
#include "engine/particles/NewtonianAffectorInfo.h"

#include <cmath>

inline NewtonianAffectorInfo* NewtonianAffector::description() const
{
    // The cast holds because both constructors accept only a NewtonianAffectorInfo.
    return static_cast<NewtonianAffectorInfo*>(getInfo());
}

NewtonianAffector::NewtonianAffector(NewtonianAffectorInfo* info, Emitter* emitter)
    : Affector(info, emitter)
{
    NewtonianAffector::start();
}

NewtonianAffector::NewtonianAffector(NewtonianAffectorInfo* info, Particle* particle)
    : Affector(info, particle)
{
    NewtonianAffector::start();
}

void NewtonianAffector::start()
{
    const float speed = description()->getSpeed().random();
    const float direction = description()->getDirection().random();
    velocity = velocityOf(speed, direction);
}

void NewtonianAffector::update(float dt)
{
    // Velocity changes before position, so from rest with acceleration (0, 100) and dt 0.1 the
    // holder already moves 1 pixel in this update.
    const Float2 acceleration = description()->getAcceleration();
    velocity.x += dt * acceleration.x;
    velocity.y += dt * acceleration.y;
    Float2 p = holderPosition();
    p.x += dt * velocity.x;
    p.y += dt * velocity.y;
    setHolderPosition(p);
}

float NewtonianAffector::speed() const
{
    return std::hypot(velocity.x, velocity.y);
}

float NewtonianAffector::direction() const
{
    // atan2 covers -180 to 180 degrees, so a drawn direction of 270 reads back as about -90.
    return float(radiansToDegrees(std::atan2(velocity.y, velocity.x)));
}
