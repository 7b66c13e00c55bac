/*
 * Ties a running affector to one holder, chosen by the constructor used; the other pointer keeps
 * its null initialiser, and the helpers test the particle first, then the emitter.
 */
#include "engine/particles/Affector.h"

#include "engine/particles/Emitter.h"
#include "engine/particles/Particle.h"

Affector::Affector(AffectorInfo* info, Emitter* emitter)
    : info(info), emitter(emitter)
{
}

Affector::Affector(AffectorInfo* info, Particle* particle)
    : info(info), particle(particle)
{
}

Affector::~Affector() = default;

void Affector::endHolderLife()
{
    if (particle)
        particle->setLife(0.0f);
    else if (emitter)
        emitter->setLife(0.0f);
}

ParticleSystem* Affector::holderSystem() const
{
    if (particle)
        return particle->particleSystem();
    return emitter ? emitter->particleSystem() : nullptr;
}
