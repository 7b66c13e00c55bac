/*
 * Passes the system's death signal on to scripts and reports whether the system is alive, which is
 * false once the object is gone.
 */
#include "engine/script/ScriptParticleSystem.h"

#include "engine/particles/ParticleSystem.h"

ScriptParticleSystem::ScriptParticleSystem(QObject* object, Script* owner)
    : ScriptObject(object, owner)
{
    if (ParticleSystem* s = system())
        connect(s, &ParticleSystem::systemDead, this, &ScriptParticleSystem::systemDead);
}

ParticleSystem* ScriptParticleSystem::system() const
{
    return static_cast<ParticleSystem*>(getObject());
}

bool ScriptParticleSystem::isAlive() const
{
    return system() && system()->isAlive();
}
