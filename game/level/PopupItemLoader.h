#pragma once

#include "game/level/LevelObjectLoader.h"

class PopupItem;

// Makes popup items, filed under "PopupItem": the common level-object attributes, then
// background_id (empty when absent).
class PopupItemLoader : public LevelObjectLoader
{
public:
    explicit PopupItemLoader(const QString& typeName);

    // A new popup item of the definition's id, loaded with loadPopupItem.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of LevelObjectLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadLevelObject, then the popup background; nothing for null arguments.
    void loadPopupItem(PopupItem* item, const WidgetDefinition* def);
};
