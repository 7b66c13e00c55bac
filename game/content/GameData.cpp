/*
 * Builds the content database in a fixed sequence and answers the static look-ups from it. The
 * level lists come first and create the worlds through addLevel(); the level index is then drawn
 * from those worlds, the other records are read, and the use-item scan follows once levels and use
 * items are both in place. The tables hand out their own pointers, so results of the look-ups must
 * not be used after destroy().
 */
#include "game/content/GameData.h"

#include "engine/core/ListedFiles.h"
#include "engine/core/Logger.h"
#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"
#include "game/content/CategoryReader.h"
#include "game/content/ItemCategory.h"
#include "game/content/LevelEntry.h"
#include "game/content/LevelListReader.h"
#include "game/content/LevelUseItemScan.h"
#include "game/content/ScriptInfo.h"
#include "game/content/ScriptInfoReader.h"
#include "game/content/StoryElement.h"
#include "game/content/StoryElementReader.h"
#include "game/content/UseItemInfo.h"
#include "game/content/UseItemReader.h"
#include "game/content/World.h"
#include "game/content/WorldIds.h"

GameData* GameData::data = nullptr;

GameData::GameData() = default;

GameData::~GameData()
{
    // These two hashes only borrow their pointers: the worlds in levelWorlds are deleted through
    // the worlds table, and the entries in levels were obtained from those worlds. Nothing is
    // deleted through either hash.
    levels.clear();
    levelWorlds.clear();
    worlds.deleteAll();
    categories.deleteAll();
    useItems.deleteAll();
    scripts.deleteAll();
    qDeleteAll(story);
    story.clear();
    delete constants;
}

void GameData::instance()
{
    if (data)
        return;
    // Stored before any file is read: the use-item scan walks the worlds through the look-ups.
    data = new GameData();
    data->build();
}

void GameData::destroy()
{
    delete data;
    // Cleared so that the look-ups fall back to null or empty results and a later instance()
    // builds anew.
    data = nullptr;
}

World* GameData::world(const QString& id)
{
    return data ? data->worlds.value(id) : nullptr;
}

LevelEntry* GameData::level(const QString& levelId)
{
    return data ? data->levels.value(levelId) : nullptr;
}

World* GameData::worldOfLevel(const QString& levelId)
{
    return data ? data->levelWorlds.value(levelId) : nullptr;
}

ItemCategory* GameData::category(const QString& id)
{
    return data ? data->categories.value(id) : nullptr;
}

UseItemInfo* GameData::useItem(const QString& id)
{
    return data ? data->useItems.value(id) : nullptr;
}

ScriptInfo* GameData::scriptInfo(const QString& id)
{
    return data ? data->scripts.value(id) : nullptr;
}

QStringList GameData::worldIds()
{
    return data ? data->worlds.names() : QStringList();
}

QStringList GameData::scriptInfos()
{
    return data ? data->scripts.names() : QStringList();
}

QVector<StoryElement*> GameData::storyElements()
{
    // The vector is returned by value, but the elements it points to still belong to the database.
    return data ? data->story : QVector<StoryElement*>();
}

Settings* GameData::runtimeConstants()
{
    return data ? data->constants : nullptr;
}

void GameData::addLevel(const QString& worldId, LevelEntry* entry)
{
    // Only the first entry that names a world finds none here, so the warning below comes once per
    // unnumbered world, not once per level.
    World* target = worlds.value(worldId);
    if (!target) {
        if (worldIndex(worldId) < 0)
            Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                        QString("Level '%1' names the world '%2', which has no world number")
                            .arg(entry->id(), worldId));
        target = new World(worldId);
        worlds.insert(worldId, target);
    }
    target->addLevel(entry);
}

void GameData::build()
{
    readLevelLists();
    indexLevels();
    readRecords();
    scanUseItems();
    readRuntimeConstants();
}

void GameData::readLevelLists()
{
    LevelListReader reader(this);
    loadListedFiles("xml/levels.xml", true,
                    [&](const QString& file) { reader.parse(file, true, false); });
}

// Filled once every level list is read, so that no entry replaced by a later element is left
// behind; a level of several worlds keeps the first world in file order.
void GameData::indexLevels()
{
    for (const QString& worldId : worlds.names()) {
        World* world = worlds.value(worldId);
        for (const QString& levelId : world->levelIds()) {
            // If "world_1" and "world_3" both list a level and "world_1" was named first, its
            // entry is kept and the one of "world_3" is skipped; that one is still found through
            // its own World.
            if (levels.contains(levelId))
                continue;
            levels.insert(levelId, world->level(levelId));
            // Filled under the same check as levels, so level() and worldOfLevel() agree on the
            // world.
            levelWorlds.insert(levelId, world);
        }
    }
}

void GameData::readRecords()
{
    // Each reader is a temporary that lives for one statement; the records stay in the member
    // table it was given by pointer.
    CategoryReader(&categories).parse("xml/categories.xml", true, false);
    UseItemReader(&useItems).parse("xml/use_items.xml", true, false);
    ScriptInfoReader(&scripts).parse("xml/script_infos.xml", true, false);
    StoryElementReader(&story).parse("xml/story.xml", true, false);
}

void GameData::scanUseItems()
{
    // The hash copies pointers, not records, so whatever the scan changes in a UseItemInfo changes
    // the database's own record. useItems remains the owner.
    QHash<QString, UseItemInfo*> shared;
    for (const QString& id : useItems.names())
        shared.insert(id, useItems.value(id));
    LevelUseItemScan(shared).run();
}

void GameData::readRuntimeConstants()
{
    // Made before parsing, so a finished build has a Settings object even if the file sets
    // nothing; during the earlier steps runtimeConstants() still gives null.
    constants = new Settings();
    SettingsReader(constants, nullptr, "global").parse("xml/runtime_constants.xml", true, false);
}
