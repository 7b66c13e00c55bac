#pragma once

#include "engine/gui/WidgetLoader.h"

class SpriteLayer;

// Makes sprite layers, filed under "SpriteLayer": the common attributes only, since sprites
// are added by code.
class SpriteLayerLoader : public WidgetLoader
{
public:
    SpriteLayerLoader();

    // A new, empty sprite layer of the definition's id, loaded through load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // loadCommon; nothing for null arguments.
    virtual void load(SpriteLayer* layer, const WidgetDefinition* def);
};
