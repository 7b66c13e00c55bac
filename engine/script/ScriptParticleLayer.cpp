/*
 * Only hands the layer and its owner to the widget wrapper.
 */
#include "engine/script/ScriptParticleLayer.h"

ScriptParticleLayer::ScriptParticleLayer(QObject* layer, Script* owner)
    : ScriptWidget(layer, owner)
{
}
