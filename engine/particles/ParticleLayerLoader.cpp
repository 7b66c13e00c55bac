/*
 * Builds particle layers from widget definitions: create makes the empty widget and hands it to
 * load, which applies the common attributes and nothing else.
 */
#include "engine/particles/ParticleLayerLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "engine/particles/ParticleLayer.h"

ParticleLayerLoader::ParticleLayerLoader()
    : WidgetLoader(QStringLiteral("ParticleLayer"))
{
}

Widget* ParticleLayerLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* particleLayer = new ParticleLayer(def->getId(), layer, parent);
    // load is virtual, so an override in a subclass also shapes what create returns.
    load(particleLayer, def);
    return particleLayer;
}

void ParticleLayerLoader::load(ParticleLayer* particleLayer, const WidgetDefinition* def)
{
    loadCommon(particleLayer, def);
}
