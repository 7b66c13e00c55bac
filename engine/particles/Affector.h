#pragma once

#include "engine/core/Vectors.h"

class AffectorInfo;
class Emitter;
class Particle;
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

    // The description (not owned).
    AffectorInfo* getInfo() const { return info; }
    // The holders; the one not given is null.
    Emitter* getEmitter() const { return emitter; }
    Particle* getParticle() const { return particle; }

protected:
    // The holder's position, (0, 0) without a holder.
    Float2 holderPosition() const;
    void setHolderPosition(const Float2& position);
    // The holder's remaining life; 0 without a holder.
    float holderLife() const;
    // Ends the holder's life.
    void endHolderLife();
    // The particle system the holder runs in; null when none.
    ParticleSystem* holderSystem() const;

private:
    AffectorInfo* info;
    Emitter* emitter = nullptr;
    Particle* particle = nullptr;
};
