#pragma once

#include "engine/core/Vectors.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/Particle.h"

class AffectorInfo;
class ParticleSystem;

// A running change of one emitter or particle, its holder: made by the holder from an affector
// description when the holder is built, restarted whenever the holder starts, and updated once
// per holder update before anything else of the holder's.
class Affector
{
public:
    // An affector of an emitter, or of a particle; neither is owned.
    Affector(AffectorInfo* info, Emitter* emitter);
    Affector(AffectorInfo* info, Particle* particle);
    virtual ~Affector();
    Affector(const Affector&) = delete;
    Affector& operator=(const Affector&) = delete;

    // Takes fresh start values; called by the constructor and by the holder's start().
    virtual void start() = 0;
    // Advances the holder by dt seconds.
    virtual void update(float dt) = 0;

    // The description (not owned). Kinds of affectors read theirs through it, as their own
    // kind, rather than keep a pointer of their own, which would make each of the many
    // particles' affectors larger.
    AffectorInfo* getInfo() const { return info; }
    // The holders; the one not given is null.
    Emitter* getEmitter() const { return emitter; }
    Particle* getParticle() const { return particle; }

protected:
    // The holder's position, (0, 0) without a holder. Inline, as the affectors that move
    // their holders call them for every particle in every update.
    Float2 holderPosition() const
    {
        if (particle)
            return particle->position();
        return emitter ? emitter->position() : Float2{};
    }
    void setHolderPosition(const Float2& position)
    {
        if (particle)
            particle->setPosition(position.x, position.y);
        else if (emitter)
            emitter->setPosition(position.x, position.y);
    }
    // The holder's remaining life; 0 without a holder.
    float holderLife() const
    {
        if (particle)
            return particle->life();
        return emitter ? emitter->life() : 0.0f;
    }
    // Ends the holder's life.
    void endHolderLife();
    // The particle system the holder runs in; null when none.
    ParticleSystem* holderSystem() const;

private:
    AffectorInfo* info;
    Emitter* emitter = nullptr;
    Particle* particle = nullptr;
};
