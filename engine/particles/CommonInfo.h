#pragma once

#include "engine/core/Vectors.h"

#include <QVector>
#include <QtGlobal>

class AffectorInfo;

// What emitter and particle descriptions share: when and how many items their spawner starts,
// where they start, how long they live, and their affector descriptions. Every field starts
// with the value a particle file gives when its element is absent.
class CommonInfo
{
public:
    CommonInfo();
    // Deletes the affector descriptions.
    virtual ~CommonInfo();
    CommonInfo(const CommonInfo&) = delete;
    CommonInfo& operator=(const CommonInfo&) = delete;

    // A CreateCondition value; instantly at first.
    int getCreateCondition() const { return createCondition; }
    void setCreateCondition(int condition) { createCondition = condition; }

    // Items spawned per batch; (1, 1) at first.
    UIntRange getSpawnAmount() const { return spawnAmount; }
    void setSpawnAmount(const UIntRange& amount) { spawnAmount = amount; }

    // Seconds between timed batches; (1, 1) at first.
    FloatRange getSpawnDelay() const { return spawnDelay; }
    void setSpawnDelay(const FloatRange& delay) { spawnDelay = delay; }

    // The size of the spawner's pool, the most items alive at once; 1 at first.
    uint getSpawnMax() const { return spawnMax; }
    void setSpawnMax(uint max) { spawnMax = max; }

    // The rectangle an item starts in: min x, min y, max x, max y in pixels; all 0 at first.
    Float4 getInitialPosition() const { return initialPosition; }
    void setInitialPosition(const Float4& rectangle) { initialPosition = rectangle; }

    // Seconds of life drawn at each start; (1e8, 1e8) at first.
    FloatRange getLifeTime() const { return lifeTime; }
    void setLifeTime(const FloatRange& range) { lifeTime = range; }

    // A PositionType value; relative at first.
    int getPositionType() const { return positionType; }
    void setPositionType(int type) { positionType = type; }

    // The affector descriptions, owned, in file order.
    const QVector<AffectorInfo*>& affectors() const { return affectorInfos; }
    // Appends and takes ownership; a null pointer is ignored.
    void addAffector(AffectorInfo* affector);
    // Detaches the first equal entry without deleting it.
    void removeAffector(AffectorInfo* affector);

private:
    int createCondition;
    UIntRange spawnAmount{1, 1};
    FloatRange spawnDelay{1.0f, 1.0f};
    uint spawnMax = 1;
    Float4 initialPosition;
    FloatRange lifeTime{100000000.0f, 100000000.0f};
    int positionType;
    QVector<AffectorInfo*> affectorInfos;
};
