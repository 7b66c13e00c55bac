#pragma once

#include "engine/script/ScriptWidget.h"

// A particle layer as scripts see it: everything of a widget, nothing more.
class ScriptParticleLayer : public ScriptWidget
{
    Q_OBJECT

public:
    // A wrapper of layer (a ParticleLayer) owned by owner.
    ScriptParticleLayer(QObject* layer, Script* owner);
};

using ScriptParticleLayerFactory = ScriptWrapperFactoryOf<ScriptParticleLayer, ScriptWidgetFactory>;
