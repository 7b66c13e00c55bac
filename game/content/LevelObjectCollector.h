#pragma once

#include "engine/gui/WidgetDefinitionVisitor.h"

#include <QHash>
#include <QString>

struct DoorProgress;
struct LevelProgress;

// Fills a player's records from the widget definitions of one level: every "Door" gets a
// door record (its "open" attribute, default false), every "Item", "Difference" and "Barrel"
// an entry in the level's progress (not done), and every "TakeItem" that names a use item a
// use-item state of 0 (not found). Records that exist already are never changed, so a door
// shared by two levels keeps the state of the first definition visited, and running the
// collector over a profile read from a file only adds what the file lacks.
class LevelObjectCollector : public WidgetDefinitionVisitor
{
public:
    // Writes into the given records (none of them owned).
    LevelObjectCollector(const QString& widgetId, QHash<QString, DoorProgress*>& doors,
                         QHash<QString, int>& useItemStates, LevelProgress* progress);

    // Walks the definition tree of the level's root widget; nothing when it is not loaded.
    void run();

    // Adds the record that the definition's type calls for; other types add nothing.
    void visit(const WidgetDefinition* definition, int depth) override;

private:
    void addDoor(const WidgetDefinition* definition);
    void addUseItem(const WidgetDefinition* definition);

    QString widgetId;
    QHash<QString, DoorProgress*>& doors;
    QHash<QString, int>& useItemStates;
    LevelProgress* progress;
};
