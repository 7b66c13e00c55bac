#pragma once

#include "engine/core/Vectors.h"

#include <QObject>
#include <QString>
#include <QVector>

class EmitterSpawner;
class ParticleSystemInfo;

// One running particle effect made from a registered description: the spawners of its
// top-level emitters, each of which spawns its emitters once. Its holder (a particle layer or
// panel) sets its parent offset, updates and draws it every frame; it reports with
// systemDead() in the update in which its last spawner ended.
//
// All randomness comes from the C library's rand(); seed it with srand() to repeat a run.
class ParticleSystem : public QObject
{
    Q_OBJECT

public:
    // The system of the registered description of the id. An id that is not registered gives
    // a system with no spawners, dead from the start: its first update emits systemDead().
    explicit ParticleSystem(const QString& id);
    // The system of the description (not owned; it must outlive the system). A null
    // description gives a system that is dead from the start, as an unknown id does.
    explicit ParticleSystem(ParticleSystemInfo* info);
    // Deletes the remaining spawners with every emitter and particle; emits nothing.
    ~ParticleSystem() override;

    // The description; null when the system was made from an unknown id.
    ParticleSystemInfo* getInfo() const { return info; }
    // The id of the description; empty when the system was made from an unknown id.
    QString getId() const;

    // Where the system is drawn, relative to its holder.
    Float2 getPosition() const { return position; }
    void setPosition(const Float2& newPosition) { position = newPosition; }
    // Sets the world position to offset (the holder's absolute position) plus the position.
    void setParentOffset(const Float2& offset);
    // The holder's absolute position plus the position, as last set; emitters and affectors
    // place themselves from it.
    Float2 getWorldPosition() const { return worldPosition; }

    // Whether any top-level spawner is left.
    bool isAlive() const { return !spawners.isEmpty(); }
    // Updates the spawners in order, deleting each that ends; emits systemDead() once, when
    // the last has gone.
    void update(float deltaTime);
    // Draws the spawners in order, translated by the position.
    void draw();

    // The top-level spawners still alive, in description order.
    const QVector<EmitterSpawner*>& getSpawners() const { return spawners; }

signals:
    // The last emitter of the system has died; emitted once, from inside update(). Slots may
    // read the system but not delete it: its holder does that.
    void systemDead();

private:
    void build();

    ParticleSystemInfo* info;
    bool deadEmitted = false;
    Float2 position;
    Float2 worldPosition;
    QVector<EmitterSpawner*> spawners;
};
