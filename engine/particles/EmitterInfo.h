#pragma once

#include "engine/particles/CommonInfo.h"

#include <QVector>

class ParticleInfo;
class ParticleSystemInfo;

// The description of an emitter: a top-level one of a particle system or a child of another
// emitter, with its particle descriptions and child emitter descriptions.
class EmitterInfo : public CommonInfo
{
public:
    // A top-level emitter of the system (not owned).
    explicit EmitterInfo(ParticleSystemInfo* system);
    // A child emitter of parent (not owned).
    explicit EmitterInfo(EmitterInfo* parent);
    // Deletes the particle descriptions, then the child emitters, then the affectors.
    ~EmitterInfo() override;

    // The system of a top-level emitter; null for a child.
    ParticleSystemInfo* getSystem() const { return system; }
    // The enclosing emitter of a child; null at the top level.
    EmitterInfo* getParent() const { return parent; }

    // The particle descriptions, owned, in file order.
    const QVector<ParticleInfo*>& particles() const { return particleInfos; }
    // The child emitter descriptions, owned, in file order.
    const QVector<EmitterInfo*>& children() const { return childInfos; }

    // Append and take ownership; a null pointer is ignored.
    void addParticle(ParticleInfo* particle);
    void addChild(EmitterInfo* child);
    // Detach the first equal entry without deleting it.
    void removeParticle(ParticleInfo* particle);
    void removeChild(EmitterInfo* child);

    // How many emitters and particles a running system keeps in its pools for this
    // description: spawn max times (itself, the particle pools and the child emitters' pools of
    // one emitter). Stops growing at limit (at most 2^32), so any nesting of counts adds up
    // without overflow.
    quint64 poolSize(quint64 limit) const;

    // How many levels of emitters this description heads: 1 without child emitters, else one
    // more than its deepest child. Counted up to limit (at least 1) and no further, so that the
    // count itself never recurses deeper than limit.
    int nestingDepth(int limit) const;

private:
    ParticleSystemInfo* system = nullptr;
    EmitterInfo* parent = nullptr;
    QVector<ParticleInfo*> particleInfos;
    QVector<EmitterInfo*> childInfos;
};
