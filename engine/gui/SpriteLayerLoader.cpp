/*
 * Creates an empty sprite layer and applies the common attributes through loadCommon, reading none
 * of its own.
 */
#include "engine/gui/SpriteLayerLoader.h"

#include "engine/gui/SpriteLayer.h"
#include "engine/gui/WidgetDefinition.h"

SpriteLayerLoader::SpriteLayerLoader()
    : WidgetLoader(QStringLiteral("SpriteLayer"))
{
}

Widget* SpriteLayerLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* spriteLayer = new SpriteLayer(def->getId(), layer, parent);
    // load is virtual, so an override in a derived loader runs here too.
    load(spriteLayer, def);
    return spriteLayer;
}

void SpriteLayerLoader::load(SpriteLayer* spriteLayer, const WidgetDefinition* def)
{
    loadCommon(spriteLayer, def);
}
