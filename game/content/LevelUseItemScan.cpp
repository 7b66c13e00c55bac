/*
 * Copies sprite names from the scene definitions into the use items' records. run() goes through
 * the worlds and their levels and hands each root definition to a walker, which calls back
 * visit(). The hash is a copy but its pointers lead to the shared records, so these must stay
 * alive during the walk, and the levels must be in the content database before it.
 */
#include "game/content/LevelUseItemScan.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetDefinitionWalker.h"
#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/content/UseItemInfo.h"
#include "game/content/World.h"

LevelUseItemScan::LevelUseItemScan(const QHash<QString, UseItemInfo*>& useItems)
    : useItems(useItems)
{
}

void LevelUseItemScan::run()
{
    WidgetDefinitionWalker walker(this);
    for (const QString& worldId : GameData::worldIds()) {
        const World* world = GameData::world(worldId);
        for (const QString& levelId : world->levelIds())
            walker.walk(GUIManager::getDefinition(world->level(levelId)->widgetId()));
    }
}

void LevelUseItemScan::visit(const WidgetDefinition* definition, int)
{
    const QString type = definition->getType();
    if (type != "PlaceItem" && type != "Barrel")
        return;
    // QHash::value gives null for an id it does not hold, so an object naming an unknown use item
    // is skipped below.
    UseItemInfo* useItem = useItems.value(definition->getString("use_item_id", false, QString()));
    if (!useItem)
        return;
    if (type == "Barrel")
        useItem->setSprite("barrel_buster");
    else
        useItem->setSprite(definition->getString("sprite", false, QString()));
}
