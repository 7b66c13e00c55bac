#pragma once

#include "game/level/ItemLoader.h"

class TakeItem;

// Makes take items, filed under "TakeItem": the attributes of an item, then use_item_id
// (empty when absent).
class TakeItemLoader : public ItemLoader
{
public:
    explicit TakeItemLoader(const QString& typeName);

    // A new take item of the definition's id, loaded with loadTakeItem.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of ItemLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadItem, then the use item; nothing for null arguments.
    void loadTakeItem(TakeItem* item, const WidgetDefinition* def);
};
