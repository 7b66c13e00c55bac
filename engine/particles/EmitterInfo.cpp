/*
 * Builds a tree of emitter descriptions in which each node owns its particle and child
 * descriptions, so deleting one frees its whole subtree, and measures that tree recursively.
 */
#include "engine/particles/EmitterInfo.h"

#include "engine/particles/ParticleInfo.h"

#include <algorithm>

EmitterInfo::EmitterInfo(ParticleSystemInfo* system)
    : system(system)
{
}

EmitterInfo::EmitterInfo(EmitterInfo* parent)
    : parent(parent)
{
}

EmitterInfo::~EmitterInfo()
{
    qDeleteAll(particleInfos);
    qDeleteAll(childInfos);
}

void EmitterInfo::addParticle(ParticleInfo* particle)
{
    if (particle)
        particleInfos.append(particle);
}

void EmitterInfo::addChild(EmitterInfo* child)
{
    if (child)
        childInfos.append(child);
}

void EmitterInfo::removeParticle(ParticleInfo* particle)
{
    particleInfos.removeOne(particle);
}

void EmitterInfo::removeChild(EmitterInfo* child)
{
    childInfos.removeOne(child);
}

// Each partial sum stays at or below limit, so no product or sum overflows 64 bits.
quint64 EmitterInfo::poolSize(quint64 limit) const
{
    // Starts at 1 for the emitter itself: with spawn max 10, one particle description of spawn max
    // 5 and a larger limit, the result is (1 + 5) * 10 = 60.
    quint64 perEmitter = 1;
    for (const ParticleInfo* particle : particleInfos)
        perEmitter = std::min(limit, perEmitter + particle->getSpawnMax());
    for (const EmitterInfo* child : childInfos)
        perEmitter = std::min(limit, perEmitter + child->poolSize(limit));
    return std::min(limit, perEmitter * getSpawnMax());
}

int EmitterInfo::nestingDepth(int limit) const
{
    int deepestChild = 0;
    for (const EmitterInfo* child : childInfos) {
        // At limit 1 this breaks before any recursion, so a chain of five levels measured with
        // limit 3 returns 3.
        if (deepestChild + 1 >= limit)
            break;
        deepestChild = std::max(deepestChild, child->nestingDepth(limit - 1));
    }
    return 1 + deepestChild;
}
