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

Float2 Affector::holderPosition() const
{
    if (particle)
        return particle->position();
    return emitter ? emitter->position() : Float2{};
}

void Affector::setHolderPosition(const Float2& position)
{
    if (particle)
        particle->setPosition(position.x, position.y);
    else if (emitter)
        emitter->setPosition(position.x, position.y);
}

float Affector::holderLife() const
{
    if (particle)
        return particle->life();
    return emitter ? emitter->life() : 0.0f;
}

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
