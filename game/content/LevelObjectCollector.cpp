/*
 * Seeds a player's records with one entry for each object found in a level's widget tree. run()
 * looks up the root definition and gives it to a walker, which calls back visit(), where the type
 * picks the record to add. The two maps are held by reference and progress by pointer, so they
 * must outlive the collector, and progress must not be null.
 */
#include "game/content/LevelObjectCollector.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetDefinitionWalker.h"
#include "game/content/ContentEnums.h"
#include "game/content/DoorProgress.h"
#include "game/content/LevelProgress.h"

namespace {

// Adds the key as not done unless it is recorded.
void addUnlessRecorded(QHash<QString, bool>& records, const QString& id)
{
    // QHash::insert replaces the value of a key it holds, so without this test an item already
    // found would go back to false.
    if (!records.contains(id))
        records.insert(id, false);
}

} // namespace

LevelObjectCollector::LevelObjectCollector(const QString& widgetId,
                                           QHash<QString, DoorProgress*>& doors,
                                           QHash<QString, int>& useItemStates,
                                           LevelProgress* progress)
    : widgetId(widgetId), doors(doors), useItemStates(useItemStates), progress(progress)
{
}

void LevelObjectCollector::run()
{
    WidgetDefinitionWalker walker(this);
    walker.walk(GUIManager::getDefinition(widgetId));
}

void LevelObjectCollector::visit(const WidgetDefinition* definition, int)
{
    const QString type = definition->getType();
    if (type == "Door")
        addDoor(definition);
    else if (type == "Item")
        addUnlessRecorded(progress->itemsFound, definition->getId());
    else if (type == "Difference")
        addUnlessRecorded(progress->differencesFound, definition->getId());
    else if (type == "Barrel")
        addUnlessRecorded(progress->barrelsSmashed, definition->getId());
    else if (type == "TakeItem")
        addUseItem(definition);
}

void LevelObjectCollector::addDoor(const WidgetDefinition* definition)
{
    const QString id = definition->getId();
    // Without the test, insert would overwrite the stored pointer, losing both the door's state
    // and the old DoorProgress object.
    if (!doors.contains(id))
        doors.insert(id, new DoorProgress(id, definition->getBool("open", false, false)));
}

void LevelObjectCollector::addUseItem(const WidgetDefinition* definition)
{
    // The key is the use item's id and not the widget's own, so several TakeItem widgets naming
    // one use item share one state.
    const QString useItemId = definition->getString("use_item_id", false, QString());
    if (!useItemId.isEmpty() && !useItemStates.contains(useItemId))
        useItemStates.insert(useItemId, USE_ITEM_NOT_FOUND);
}
