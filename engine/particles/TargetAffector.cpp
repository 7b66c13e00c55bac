/*
 * Moves a holder along a list of targets, one step per update. start only marks a restart; the
 * next update draws speed and direction, aims at the first target, then steers, moves and tests
 * for arrival. The math runs in system positions, so the world offset is added on reading the
 * holder's position and taken off again on writing it.
 */
#include "engine/particles/TargetAffector.h"

#include "engine/particles/AngleMath.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TargetAffectorInfo.h"
#include "engine/particles/TargetInfo.h"

#include <cmath>

inline TargetAffectorInfo* TargetAffector::description() const
{
    return static_cast<TargetAffectorInfo*>(getInfo());
}

TargetAffector::TargetAffector(TargetAffectorInfo* info, Emitter* emitter)
    : Affector(info, emitter)
{
    TargetAffector::start();
}

TargetAffector::TargetAffector(TargetAffectorInfo* info, Particle* particle)
    : Affector(info, particle)
{
    TargetAffector::start();
}

void TargetAffector::start()
{
    startPending = true;
}

void TargetAffector::deferredStart()
{
    speed = description()->getSpeed().random();
    direction = description()->getDirection().random();
    // Set before the early return, so a restart without targets leaves update nothing to steer to.
    targetIndex = 0;
    if (description()->targetCount() == 0)
        return;
    referencePoint = systemPosition();
    aimAt(description()->target(0));
}

void TargetAffector::aimAt(const TargetInfo* target)
{
    const Float2 point = target->getTargetPoint();
    switch (target->getType()) {
    case TARGET_ABSOLUTE:
        targetPoint = point;
        break;
    case TARGET_RELATIVE:
        targetPoint = Float2{point.x + referencePoint.x, point.y + referencePoint.y};
        break;
    case TARGET_DIRECTIONAL: {
        // Only the direction to the point counts, not how far it lies: from (0, 0) towards (3, 4)
        // with distance 10, the target becomes (6, 8).
        const double a = std::atan2(point.y - referencePoint.y, point.x - referencePoint.x);
        targetPoint = Float2{float(referencePoint.x + target->getDistance() * std::cos(a)),
                             float(referencePoint.y + target->getDistance() * std::sin(a))};
        break;
    }
    // Another type keeps the previous target point.
    default:
        break;
    }
}

// A holder standing on its target gets no steering (there is no direction to it), but still
// moves on and still takes the arrival test, so it arrives and can die there.
void TargetAffector::update(float dt)
{
    if (startPending) {
        deferredStart();
        startPending = false;
    }
    // With no targets, or after the last one, the holder is no longer moved from here.
    if (targetIndex >= description()->targetCount())
        return;
    const TargetInfo* target = description()->target(targetIndex);
    Float2 p = systemPosition();
    const float dx = targetPoint.x - p.x;
    const float dy = targetPoint.y - p.y;
    const float dist = std::hypot(dx, dy);
    Float2 v = velocityOf(speed, direction);
    if (dist >= MinimumSteeringDistance) {
        // Dividing by dist makes (dx, dy) a unit vector, so the pull is equally strong at any
        // distance.
        v.x += dt * target->getMaxTurnAngle() * dx / dist;
        v.y += dt * target->getMaxTurnAngle() * dy / dist;
    }
    p.x += dt * v.x;
    p.y += dt * v.y;
    direction = float(radiansToDegrees(std::atan2(v.y, v.x)));
    speed = std::hypot(v.x, v.y);
    // The cap comes after the move, so it first limits the next update's step.
    if (speed > target->getMaxSpeed())
        speed = target->getMaxSpeed();

    bool dies = false;
    const float rx = targetPoint.x - p.x;
    const float ry = targetPoint.y - p.y;
    const float close = target->getCloseEnoughDistance();
    // Squares are compared to spare a root: a distance of 3 is reached at a squared length of 9 or
    // less.
    if (rx * rx + ry * ry <= close * close) {
        ++targetIndex;
        if (targetIndex < description()->targetCount()) {
            // The next target is measured from the point just reached, not from where the holder
            // stopped, so arrival error does not add up along the path.
            referencePoint = targetPoint;
            aimAt(description()->target(targetIndex));
        } else {
            dies = description()->getDieAtTarget();
        }
    }
    const Float2 offset = worldOffset();
    setHolderPosition(Float2{p.x - offset.x, p.y - offset.y});
    // Left to the end so that the final position is written before the life ends.
    if (dies)
        endHolderLife();
}

Float2 TargetAffector::systemPosition() const
{
    const Float2 own = holderPosition();
    const Float2 offset = worldOffset();
    return Float2{own.x + offset.x, own.y + offset.y};
}

Float2 TargetAffector::worldOffset() const
{
    const ParticleSystem* system = holderSystem();
    return system ? system->getWorldPosition() : Float2{};
}
