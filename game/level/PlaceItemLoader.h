#pragma once

#include "game/level/LevelObjectLoader.h"

class PlaceItem;

// Makes place items, filed under "PlaceItem": the common level-object attributes, then
// use_item_id (empty when absent).
class PlaceItemLoader : public LevelObjectLoader
{
public:
    explicit PlaceItemLoader(const QString& typeName);

    // A new place item of the definition's id, loaded with loadPlaceItem.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of LevelObjectLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadLevelObject, then the use item; nothing for null arguments.
    void loadPlaceItem(PlaceItem* item, const WidgetDefinition* def);
};
