#pragma once

#include "engine/gui/WidgetLoader.h"

class ParticleLayer;

// Makes particle layers, filed under "ParticleLayer": the common attributes only, since
// systems are added by code.
class ParticleLayerLoader : public WidgetLoader
{
public:
    ParticleLayerLoader();

    // A new, empty particle layer of the definition's id, loaded through load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // loadCommon; nothing for null arguments.
    virtual void load(ParticleLayer* layer, const WidgetDefinition* def);
};
