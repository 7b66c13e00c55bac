#pragma once

#include "engine/gui/WidgetDefinitionVisitor.h"

#include <QHash>
#include <QString>

class UseItemInfo;

// Gives each use item the cursor sprite of the scene object that consumes it, by walking the
// widget definitions of every level: a "PlaceItem" gives its own (or inherited) `sprite`, a
// "Barrel" gives "barrel_buster". Worlds and levels are walked in the content database's order
// (the order of the files), so when several objects consume one use item the last of that walk
// decides, the same on every run.
class LevelUseItemScan : public WidgetDefinitionVisitor
{
public:
    // Writes into the records of useItems (the records are shared, not owned).
    explicit LevelUseItemScan(const QHash<QString, UseItemInfo*>& useItems);

    // Walks the scene definition of every level of the content database.
    void run();

    // Sets the cursor sprite of the use item that a place item or barrel names.
    void visit(const WidgetDefinition* definition, int depth) override;

private:
    QHash<QString, UseItemInfo*> useItems;
};
