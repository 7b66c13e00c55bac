#pragma once

#include "engine/particles/TimedAffector.h"

class RotationAffectorInfo;

// Runs a particle's angle from a start to an end angle, in degrees.
class RotationAffector : public TimedAffector
{
public:
    RotationAffector(RotationAffectorInfo* info, Particle* particle);

protected:
    // random: drawn between the start and end angle; loop and ping_pong: the start angle; any
    // other action: 0.
    void applyStartValue(int action) override;
    void applyValue(float q) override;

private:
    // The description: the base's info, as its kind.
    RotationAffectorInfo* description() const;
};
