#pragma once

class Affector;
class Emitter;
class EmitterInfo;
class Particle;
class ParticleInfo;

// The base of the six affector descriptions. Exactly one holder is set: the emitter or the
// particle description whose affector list owns this one.
class AffectorInfo
{
public:
    // An affector description of an emitter description (not owned).
    explicit AffectorInfo(EmitterInfo* emitter);
    // An affector description of a particle description (not owned).
    explicit AffectorInfo(ParticleInfo* particle);
    virtual ~AffectorInfo();
    AffectorInfo(const AffectorInfo&) = delete;
    AffectorInfo& operator=(const AffectorInfo&) = delete;

    // The running affector of this description for an emitter or a particle; null in the base
    // and for a kind that does not act on that holder. Owned by the caller.
    virtual Affector* createForEmitter(Emitter* emitter);
    virtual Affector* createForParticle(Particle* particle);
    // The AffectorKind value.
    virtual int type() const = 0;

    // The holders; one of the two is null.
    EmitterInfo* getEmitterHolder() const { return emitterHolder; }
    ParticleInfo* getParticleHolder() const { return particleHolder; }

private:
    EmitterInfo* emitterHolder = nullptr;
    ParticleInfo* particleHolder = nullptr;
};
