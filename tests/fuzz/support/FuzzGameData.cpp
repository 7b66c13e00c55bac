#include "FuzzGameData.h"

#include "game/content/GameData.h"
#include "game/content/LevelEntry.h"
#include "game/content/World.h"
#include "game/content/WorldIds.h"

#include <cstdlib>

// A database that another target of the program left would stand in for the one of the input.
void FuzzGameData::buildWalkAndDestroy()
{
    GameData::destroy();
    GameData::instance();
    for (const QString& worldId : GameData::worldIds()) {
        const World* world = GameData::world(worldId);
        worldSummaryId(worldIndex(world->id()));
        for (const QString& levelId : world->levelIds()) {
            // Every listed level is found, in a world that holds that very entry.
            const LevelEntry* entry = GameData::level(levelId);
            const World* home = GameData::worldOfLevel(levelId);
            if (!entry || !home || home->level(levelId) != entry)
                std::abort();
            entry->nameStringId();
            entry->widgetId();
        }
    }
    GameData::destroy();
}
