#pragma once

#include "engine/particles/TimedAffectorInfo.h"

// Turns a particle from a start angle to an end angle.
class RotationAffectorInfo : public TimedAffectorInfo
{
public:
    using TimedAffectorInfo::TimedAffectorInfo;

    int type() const override;
    // A RotationAffector of the particle; owned by the caller.
    Affector* createForParticle(Particle* particle) override;

    // Degrees; 0 each at first.
    float getStartAngle() const { return startAngle; }
    void setStartAngle(float degrees) { startAngle = degrees; }
    float getEndAngle() const { return endAngle; }
    void setEndAngle(float degrees) { endAngle = degrees; }

private:
    float startAngle = 0.0f;
    float endAngle = 0.0f;
};
