/*
 * Turns a widget definition into a Difference in two steps: construct it with the id, then let the
 * inherited loader fill it in.
 */
#include "game/level/DifferenceLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "game/level/Difference.h"

DifferenceLoader::DifferenceLoader(const QString& typeName)
    : LevelObjectLoader(typeName)
{
}

Widget* DifferenceLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* difference = new Difference(def->getId(), layer, parent);
    loadLevelObject(difference, def);
    return difference;
}
