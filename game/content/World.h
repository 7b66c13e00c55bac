#pragma once

#include "engine/core/NamedTable.h"

#include <QString>
#include <QStringList>

class LevelEntry;

// A world: an id such as "world_1" and the level entries that belong to it, which it owns.
// Levels keep the order in which their ids were first listed.
class World
{
public:
    // An empty world.
    explicit World(const QString& id);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world id.
    QString id() const;

    // The ids of the world's levels, in the order they were first added.
    QStringList levelIds() const;

    // The entry of the level, null when the world has none.
    LevelEntry* level(const QString& levelId) const;

    // Takes the entry over, under its id; an entry stored under that id before is deleted and
    // replaced in its place. A null entry is ignored.
    void addLevel(LevelEntry* entry);

private:
    QString worldId;
    NamedTable<LevelEntry> levels;
};
