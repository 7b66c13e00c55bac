#pragma once

#include "engine/core/Vectors.h"
#include "engine/particles/AffectorInfo.h"

// Moves its holder at a speed drawn from a range in a direction drawn from a range, changed
// by a constant acceleration.
class NewtonianAffectorInfo : public AffectorInfo
{
public:
    using AffectorInfo::AffectorInfo;

    int type() const override;
    // A NewtonianAffector of the emitter; owned by the caller.
    Affector* createForEmitter(Emitter* emitter) override;
    // A NewtonianAffector of the particle; owned by the caller.
    Affector* createForParticle(Particle* particle) override;

    // Pixels per second; (0, 0) at first.
    FloatRange getSpeed() const { return speed; }
    void setSpeed(const FloatRange& range) { speed = range; }

    // Degrees, 0 along +x, growing towards +y; (0, 0) at first.
    FloatRange getDirection() const { return direction; }
    void setDirection(const FloatRange& range) { direction = range; }

    // Pixels per second squared; (0, 0) at first.
    Float2 getAcceleration() const { return acceleration; }
    void setAcceleration(const Float2& value) { acceleration = value; }

private:
    FloatRange speed;
    FloatRange direction;
    Float2 acceleration;
};
