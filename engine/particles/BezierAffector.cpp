/*
 * Moves a holder by adding the curve's point at the present progress to the position it had at the
 * start. Nothing accumulates from step to step except the progress, so other changes to the
 * holder's position are overwritten at each update.
 */
#include "engine/particles/BezierAffector.h"

#include "engine/core/Path.h"
#include "engine/particles/AngleMath.h"
#include "engine/particles/BezierAffectorInfo.h"
#include "engine/particles/Particle.h"

#include <cmath>

inline BezierAffectorInfo* BezierAffector::description() const
{
    return static_cast<BezierAffectorInfo*>(getInfo());
}

BezierAffector::BezierAffector(BezierAffectorInfo* info, Emitter* emitter)
    : Affector(info, emitter)
{
    BezierAffector::start();
}

BezierAffector::BezierAffector(BezierAffectorInfo* info, Particle* particle)
    : Affector(info, particle)
{
    BezierAffector::start();
}

void BezierAffector::start()
{
    t = 0.0f;
    totalTime = description()->getTotalTime().random();
    // Cleared so that a curve without a direction gives 0 and not the angle of an earlier run.
    lastPathAngle = 0.0f;
    const float initialAngle = pathAngle(0.0f);
    startAngle = description()->getTurnWithPath() && !description()->getStartAngleFromPath()
                     ? initialAngle
                     : 0.0f;
    // The holder must have its start position by now; Emitter::start() sets it before it starts
    // its affectors.
    startPosition = holderPosition();
}

void BezierAffector::update(float dt)
{
    // With a total time of 2, a dt of 0.5 adds 0.25. A total time of 0 goes straight to the end
    // and avoids the division.
    t = totalTime > 0.0f ? t + dt / totalTime : 1.0f;
    if (t >= 1.0f)
        t = 1.0f;
    const Float2 point = description()->getPath()->pointAt(t);
    setHolderPosition(Float2{startPosition.x + point.x, startPosition.y + point.y});
    if (description()->getTurnWithPath() && getParticle()) {
        // Unless the start angle comes from the path, the turn is measured from the curve's first
        // direction, so the particle begins at angle 0.
        const float a = pathAngle(t) - (description()->getStartAngleFromPath() ? 0.0f : startAngle);
        getParticle()->setAngle(float(radiansToDegrees(a)));
    }
    if (description()->getDieAtEnd() && t >= 1.0f)
        endHolderLife();
}

// A curve of zero length (or a point where it stands still) has no direction: the angle found
// last stays, as it does for a direction that is not finite.
float BezierAffector::pathAngle(float at)
{
    const Float2 d = description()->getPath()->directionAt(at);
    if ((d.x != 0.0f || d.y != 0.0f) && Path::isFinitePoint(d))
        lastPathAngle = float(std::atan2(-d.y, d.x));
    return lastPathAngle;
}
