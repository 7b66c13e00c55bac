#pragma once

#include "engine/particles/Affector.h"

class BezierAffectorInfo;

// Carries its holder once along the description's curve, laid out from the holder's position
// at the start, in a total time drawn at each start. A particle can turn with the curve.
class BezierAffector : public Affector
{
public:
    BezierAffector(BezierAffectorInfo* info, Emitter* emitter);
    BezierAffector(BezierAffectorInfo* info, Particle* particle);

    // Back to the curve's start from the holder's present position, with a new total time.
    void start() override;
    // Moves on by dt over the total time; ends the holder's life at the end when told to.
    void update(float dt) override;

    // How far along the curve, 0 to 1.
    float getProgress() const { return t; }

private:
    // The angle in radians of the curve's direction at t, measured with y downwards; the angle
    // found last where the curve has no direction there.
    float pathAngle(float at);

    // The description: the base's info, as its kind.
    BezierAffectorInfo* description() const;

    float t = 0.0f;
    Float2 startPosition;
    float totalTime = 0.0f;
    float startAngle = 0.0f;
    float lastPathAngle = 0.0f;
};
