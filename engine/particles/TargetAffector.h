#pragma once

#include "engine/particles/Affector.h"

class TargetAffectorInfo;
class TargetInfo;

// Steers its holder through the description's targets in order: each update the holder keeps
// its velocity, accelerated towards the current target by the target's steering value, and a
// target counts as reached within its close-enough distance. Positions here are the holder's
// own position plus the world position of its particle system.
class TargetAffector : public Affector
{
public:
    TargetAffector(TargetAffectorInfo* info, Emitter* emitter);
    TargetAffector(TargetAffectorInfo* info, Particle* particle);

    // Leaves the draws to the next update, which then sees the holder's new start position.
    void start() override;
    // Steers and moves the holder; ends its life at the last target when the description says.
    void update(float dt) override;

    // The point steered to, in system positions.
    Float2 getTargetPoint() const { return targetPoint; }

    // Below this distance in pixels from the target, the steering term (which divides by the
    // distance) is left out of the update.
    static constexpr float MinimumSteeringDistance = 0.0001f;

private:
    void deferredStart();
    void aimAt(const TargetInfo* target);
    Float2 systemPosition() const;
    Float2 worldOffset() const;

    // The description: the base's info, as its kind.
    TargetAffectorInfo* description() const;

    float speed = 0.0f;
    float direction = 0.0f;
    int targetIndex = 0;
    Float2 referencePoint;
    Float2 targetPoint;
    bool startPending = true;
};
