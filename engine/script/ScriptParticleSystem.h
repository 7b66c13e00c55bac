#pragma once

#include "engine/script/ScriptObject.h"
#include "engine/script/ScriptWrapperFactory.h"

class ParticleSystem;

// A running particle effect as scripts see it: whether it is alive, and its systemDead()
// relayed. The layer that holds a system deletes it in the update in which it dies; the
// wrapper then stays with its script, detached, and reads not alive.
class ScriptParticleSystem : public ScriptObject
{
    Q_OBJECT
    Q_PROPERTY(bool alive READ isAlive)

public:
    // A wrapper of system (a ParticleSystem) owned by owner; relays the system's systemDead().
    ScriptParticleSystem(QObject* system, Script* owner);

    // Whether the system has any emitter left; false once it is deleted.
    bool isAlive() const;

signals:
    // The system's last emitter has died; sent from inside the system's update.
    void systemDead();

private:
    ParticleSystem* system() const;
};

using ScriptParticleSystemFactory = ScriptWrapperFactoryOf<ScriptParticleSystem>;
