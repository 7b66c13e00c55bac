#pragma once

class AffectorInfo;
class EmitterInfo;
class ParticleInfo;

// A new affector description of an AffectorKind for an emitter description: newtonian, target
// or bezier; null for every other kind, which does not act on emitters. Owned by the caller.
AffectorInfo* createAffectorInfoForEmitter(int kind, EmitterInfo* holder);

// A new affector description of any of the six kinds for a particle description; null for
// invalid. Owned by the caller.
AffectorInfo* createAffectorInfoForParticle(int kind, ParticleInfo* holder);
