/*
 * Describes a move along a curve and creates its running affectors. They read the curve from here
 * at each update, so the description has to outlive them.
 */
#include "engine/particles/BezierAffectorInfo.h"

#include "engine/core/BezierPath.h"
#include "engine/particles/BezierAffector.h"
#include "engine/particles/ParticleEnums.h"

BezierAffectorInfo::BezierAffectorInfo(EmitterInfo* emitter)
    : AffectorInfo(emitter), path(std::make_unique<BezierPath>(QString()))
{
}

BezierAffectorInfo::BezierAffectorInfo(ParticleInfo* particle)
    : AffectorInfo(particle), path(std::make_unique<BezierPath>(QString()))
{
}

BezierAffectorInfo::~BezierAffectorInfo() = default;

int BezierAffectorInfo::type() const
{
    return AFFECTOR_BEZIER;
}

void BezierAffectorInfo::setPath(Path* curve)
{
    // Passing the curve already held must do nothing: reset() would delete it and keep the
    // dangling pointer.
    if (curve && curve != path.get())
        path.reset(curve);
}

Affector* BezierAffectorInfo::createForEmitter(Emitter* emitter)
{
    return new BezierAffector(this, emitter);
}

Affector* BezierAffectorInfo::createForParticle(Particle* particle)
{
    return new BezierAffector(this, particle);
}
