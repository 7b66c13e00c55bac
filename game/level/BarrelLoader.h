#pragma once

#include "game/level/PlaceItemLoader.h"

// Makes barrels, filed under "Barrel": the attributes of a place item and nothing more.
class BarrelLoader : public PlaceItemLoader
{
public:
    explicit BarrelLoader(const QString& typeName);

    // A new barrel of the definition's id, loaded with loadPlaceItem.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;
};
