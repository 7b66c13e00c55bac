/*
 * Keeps a world's level entries in a named table under each entry's own id; lookup and order both
 * come from that table.
 */
#include "game/content/World.h"

#include "game/content/LevelEntry.h"

World::World(const QString& id) : worldId(id)
{
}

World::~World() = default;

QString World::id() const
{
    return worldId;
}

QStringList World::levelIds() const
{
    return levels.names();
}

LevelEntry* World::level(const QString& levelId) const
{
    return levels.value(levelId);
}

void World::addLevel(LevelEntry* entry)
{
    // The table hands back the entry it displaced, and deleting it here keeps it from leaking.
    if (entry)
        delete levels.replace(entry->id(), entry);
}
