/*
 * Builds an Item from its widget definition, with loadItem kept apart from create so that an
 * existing item can be filled the same way.
 */
#include "game/level/ItemLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "game/level/Item.h"

ItemLoader::ItemLoader(const QString& typeName)
    : LevelObjectLoader(typeName)
{
}

Widget* ItemLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* item = new Item(def->getId(), layer, parent);
    loadItem(item, def);
    return item;
}

void ItemLoader::loadItem(Item* item, const WidgetDefinition* def)
{
    if (!item || !def)
        return;
    loadLevelObject(item, def);
    item->setCategoryId(def->getString(QStringLiteral("category_id"), false, QString()));
}

QStringList ItemLoader::dataNames() const
{
    // Lists the attribute that loadItem reads beyond the common ones.
    return LevelObjectLoader::dataNames() + QStringList{"category_id"};
}
