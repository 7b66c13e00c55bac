/*
 * Owns the top-level emitter descriptions of one effect and sums up their cost. The pool size is
 * added over the emitters while the nesting depth is the largest among them, both cut off at the
 * caller's limit.
 */
#include "engine/particles/ParticleSystemInfo.h"

#include "engine/particles/EmitterInfo.h"

#include <algorithm>

ParticleSystemInfo::ParticleSystemInfo(const QString& id)
    : systemId(id)
{
}

ParticleSystemInfo::~ParticleSystemInfo()
{
    qDeleteAll(emitterInfos);
}

void ParticleSystemInfo::addEmitter(EmitterInfo* emitter)
{
    if (emitter)
        emitterInfos.append(emitter);
}

void ParticleSystemInfo::removeEmitter(EmitterInfo* emitter)
{
    emitterInfos.removeOne(emitter);
}

quint64 ParticleSystemInfo::poolSize(quint64 limit) const
{
    quint64 total = 0;
    // Clamping after each emitter keeps the total from passing limit: two emitters of 60000 under
    // a limit of 100001 give 60000, then 100001.
    for (const EmitterInfo* emitter : emitterInfos)
        total = std::min(limit, total + emitter->poolSize(limit));
    return total;
}

int ParticleSystemInfo::emitterDepth(int limit) const
{
    int deepest = 0;
    for (const EmitterInfo* emitter : emitterInfos)
        deepest = std::max(deepest, emitter->nestingDepth(limit));
    return std::min(deepest, limit);
}
