#pragma once

#include "engine/script/ScriptWidget.h"

class ParticlePanel;

// A particle panel as scripts see it: a widget that starts and stops its effect and hands out
// its current system. stop() replaces the system with a fresh one, so a system value read
// before it wraps the old system: read particleSystem again afterwards.
class ScriptParticlePanel : public ScriptWidget
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue particleSystem READ getParticleSystem)

public:
    // A wrapper of panel (a ParticlePanel) owned by owner.
    ScriptParticlePanel(QObject* panel, Script* owner);

    // Advances and draws the effect from now on.
    Q_INVOKABLE void start();
    // Stops the effect and readies a fresh system that plays it from its beginning.
    Q_INVOKABLE void stop();

    // The current system's wrapper value; undefined when the panel has none.
    QScriptValue getParticleSystem() const;

private:
    ParticlePanel* panel() const;
};

using ScriptParticlePanelFactory = ScriptWrapperFactoryOf<ScriptParticlePanel, ScriptWidgetFactory>;
