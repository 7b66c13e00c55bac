#pragma once

#include "game/level/LevelObjectLoader.h"

class Item;

// Makes hidden items, filed under "Item": the common level-object attributes, then
// category_id (empty when absent).
class ItemLoader : public LevelObjectLoader
{
public:
    explicit ItemLoader(const QString& typeName);

    // A new item of the definition's id, loaded with loadItem.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of LevelObjectLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadLevelObject, then the category; nothing for null arguments.
    void loadItem(Item* item, const WidgetDefinition* def);
};
