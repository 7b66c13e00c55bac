/*
 * Builds a barrel from its widget definition: create makes it under the given parent, then
 * loadPlaceItem fills in its attributes.
 */
#include "game/level/BarrelLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "game/level/Barrel.h"

BarrelLoader::BarrelLoader(const QString& typeName)
    : PlaceItemLoader(typeName)
{
}

Widget* BarrelLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* barrel = new Barrel(def->getId(), layer, parent);
    loadPlaceItem(barrel, def);
    return barrel;
}
