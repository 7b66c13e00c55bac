/*
 * Builds a blank from its widget definition: create makes it under the given parent, then
 * loadLevelObject fills in its attributes.
 */
#include "game/level/BlankLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "game/level/Blank.h"

BlankLoader::BlankLoader(const QString& typeName)
    : LevelObjectLoader(typeName)
{
}

Widget* BlankLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* blank = new Blank(def->getId(), layer, parent);
    loadLevelObject(blank, def);
    return blank;
}
