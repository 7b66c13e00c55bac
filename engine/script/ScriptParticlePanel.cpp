/*
 * Forwards start and stop to the engine panel and wraps the system that the panel holds at the
 * moment of the read; without a panel the calls do nothing.
 */
#include "engine/script/ScriptParticlePanel.h"

#include "engine/particles/ParticlePanel.h"
#include "engine/particles/ParticleSystem.h"

ScriptParticlePanel::ScriptParticlePanel(QObject* panel, Script* owner)
    : ScriptWidget(panel, owner)
{
}

ParticlePanel* ScriptParticlePanel::panel() const
{
    return static_cast<ParticlePanel*>(widget());
}

void ScriptParticlePanel::start()
{
    if (panel())
        panel()->start();
}

void ScriptParticlePanel::stop()
{
    if (panel())
        panel()->stop();
}

QScriptValue ScriptParticlePanel::getParticleSystem() const
{
    return panel() ? wrap(panel()->getParticleSystem()) : QScriptValue();
}
