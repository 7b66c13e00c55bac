/*
 * Builds a take item in two steps: the object is made from the definition's id, then the shared
 * item attributes and the use item's id are filled in.
 */
#include "game/level/TakeItemLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "game/level/TakeItem.h"

TakeItemLoader::TakeItemLoader(const QString& typeName)
    : ItemLoader(typeName)
{
}

Widget* TakeItemLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* item = new TakeItem(def->getId(), layer, parent);
    loadTakeItem(item, def);
    return item;
}

void TakeItemLoader::loadTakeItem(TakeItem* item, const WidgetDefinition* def)
{
    if (!item || !def)
        return;
    loadItem(item, def);
    // TakeItemHandler looks up the profile by this id in its constructor, so loading must come
    // first.
    item->setUseItemId(def->getString(QStringLiteral("use_item_id"), false, QString()));
}

QStringList TakeItemLoader::dataNames() const
{
    return ItemLoader::dataNames() + QStringList{"use_item_id"};
}
