#pragma once

#include <QString>
#include <QVector>

class EmitterInfo;

// The description of one particle effect, under its id: its top-level emitter descriptions.
class ParticleSystemInfo
{
public:
    explicit ParticleSystemInfo(const QString& id);
    // Deletes the emitter descriptions.
    ~ParticleSystemInfo();
    ParticleSystemInfo(const ParticleSystemInfo&) = delete;
    ParticleSystemInfo& operator=(const ParticleSystemInfo&) = delete;

    // The particle-system id.
    QString id() const { return systemId; }

    // The top-level emitter descriptions, owned, in file order.
    const QVector<EmitterInfo*>& emitters() const { return emitterInfos; }
    // Appends and takes ownership; a null pointer is ignored.
    void addEmitter(EmitterInfo* emitter);
    // Detaches the first equal entry without deleting it.
    void removeEmitter(EmitterInfo* emitter);

    // How many emitters and particles a system built from this description keeps in its pools,
    // counted up to limit (at most 2^32) and no further.
    quint64 poolSize(quint64 limit) const;

    // How many levels its emitters nest (1 for emitters without children, 0 without emitters),
    // counted up to limit and no further.
    int emitterDepth(int limit) const;

private:
    QString systemId;
    QVector<EmitterInfo*> emitterInfos;
};
