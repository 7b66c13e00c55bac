/*
 * Turns a widget definition into a popup item: create makes the object, and loadPopupItem fills
 * it, with the background id following the shared attributes. That attribute's name is repeated in
 * dataNames, so a rename must cover both.
 */
#include "game/level/PopupItemLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "game/level/PopupItem.h"

PopupItemLoader::PopupItemLoader(const QString& typeName)
    : LevelObjectLoader(typeName)
{
}

Widget* PopupItemLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* item = new PopupItem(def->getId(), layer, parent);
    loadPopupItem(item, def);
    return item;
}

void PopupItemLoader::loadPopupItem(PopupItem* item, const WidgetDefinition* def)
{
    if (!item || !def)
        return;
    loadLevelObject(item, def);
    item->setBackgroundId(def->getString(QStringLiteral("background_id"), false, QString()));
}

QStringList PopupItemLoader::dataNames() const
{
    return LevelObjectLoader::dataNames() + QStringList{"background_id"};
}
