/*
 * Turns a widget definition into a place item: create makes the object, and loadPlaceItem fills
 * it, shared attributes first. The attribute read here is also listed in dataNames, so the two
 * need to change together.
 */
#include "game/level/PlaceItemLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "game/level/PlaceItem.h"

PlaceItemLoader::PlaceItemLoader(const QString& typeName)
    : LevelObjectLoader(typeName)
{
}

Widget* PlaceItemLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* item = new PlaceItem(def->getId(), layer, parent);
    loadPlaceItem(item, def);
    return item;
}

void PlaceItemLoader::loadPlaceItem(PlaceItem* item, const WidgetDefinition* def)
{
    if (!item || !def)
        return;
    loadLevelObject(item, def);
    item->setUseItemId(def->getString(QStringLiteral("use_item_id"), false, QString()));
}

QStringList PlaceItemLoader::dataNames() const
{
    return LevelObjectLoader::dataNames() + QStringList{"use_item_id"};
}
