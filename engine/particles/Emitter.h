#pragma once

#include "engine/core/Vectors.h"

#include <QVector>

class Affector;
class EmitterInfo;
class EmitterSpawner;
class ParticleSpawner;
class ParticleSystem;

// One running emitter: a position and a life, moved by its affectors (newtonian, target and
// bezier), with a particle spawner per particle description and a child spawner per child
// emitter description. Everything it runs is built with it and recycled when it restarts.
class Emitter
{
public:
    // A top-level emitter of the system (not owned).
    Emitter(EmitterInfo* info, ParticleSystem* system);
    // A child emitter of parent (not owned).
    Emitter(EmitterInfo* info, Emitter* parent);
    // Deletes its affectors, particle spawners and child spawners.
    ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // Draws a new position from the initial rectangle (x, then y) and a new life, then restarts
    // the particle spawners, the child spawners and the affectors.
    void start();
    // Counts the life down, runs the affectors, then the spawners that are alive; once the
    // life is out, every spawner is told to stop (a parent_death one bursts) in every update.
    void update(float dt);
    // Draws the particles, then the child emitters, translated to this emitter's position.
    void draw();
    // Life left, or particles or child emitters still running.
    bool isAlive() const;

    // The position relative to the parent emitter (or the system at the top level); for a
    // global emitter, in the frame of absolute positions.
    Float2 position() const { return pos; }
    void setPosition(float x, float y) { pos = Float2{x, y}; }
    // Seconds of life left.
    float life() const { return lifeLeft; }
    void setLife(float seconds) { lifeLeft = seconds; }

    // The parent's absolute position (at the top level the system's world position) plus the
    // position, whatever the position type.
    Float2 absolutePosition() const;
    // Where the emitter is drawn in the frame of absolute positions: a global emitter at its
    // own position, a relative one at its position from where its parent is drawn (at the top
    // level, from the system's world position).
    Float2 drawnPosition() const;

    // The system of the top-level emitter above; null when none.
    ParticleSystem* particleSystem() const;
    // The description, and the parent emitter (null at the top level).
    EmitterInfo* getInfo() const { return info; }
    Emitter* getParent() const { return parent; }

    // The running parts, in description order.
    const QVector<Affector*>& affectors() const { return affectorList; }
    const QVector<ParticleSpawner*>& particleSpawners() const { return particles; }
    const QVector<EmitterSpawner*>& childSpawners() const { return children; }

private:
    void build();
    Float2 parentDrawnPosition() const;

    EmitterInfo* info;
    Emitter* parent = nullptr;
    ParticleSystem* system = nullptr;
    Float2 pos;
    float lifeLeft = 0.0f;
    QVector<Affector*> affectorList;
    QVector<ParticleSpawner*> particles;
    QVector<EmitterSpawner*> children;
    bool hasLiveParticles = true;
    bool hasLiveChildren = true;
};
