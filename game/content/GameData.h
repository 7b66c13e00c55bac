#pragma once

#include "engine/core/NamedTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class ItemCategory;
class LevelEntry;
class ScriptInfo;
class Settings;
class StoryElement;
class UseItemInfo;
class World;

// The game's read-only content database: the worlds with their level entries, the item
// categories, the use items, the script infos, the story elements and the runtime constants of
// section "global", built once from the content files of the mounted pack.
//
// Every operation is static and works on one process-wide instance; before instance() and
// after destroy() the look-ups give null, empty lists or an empty vector. Every list and walk
// follows the order of the files, so the same pack always gives the same database. The build
// reads the widget definitions of the levels (for the use items' cursor sprites): load the
// widget files before calling instance().
class GameData
{
public:
    // Builds the database on the first call; later calls do nothing.
    static void instance();

    // Deletes the database and everything in it; nothing when none exists.
    static void destroy();

    // The world of the id, null when unknown.
    static World* world(const QString& id);

    // The entry of the level, null when unknown. A level listed under several worlds gives the
    // entry of the first of those worlds in file order.
    static LevelEntry* level(const QString& levelId);

    // The world whose entry level() gives for the level, null when the level is unknown.
    static World* worldOfLevel(const QString& levelId);

    // The category, use item or script info of the id, null when unknown.
    static ItemCategory* category(const QString& id);
    static UseItemInfo* useItem(const QString& id);
    static ScriptInfo* scriptInfo(const QString& id);

    // The ids of all worlds, in the order they first appear in the level lists.
    static QStringList worldIds();

    // The ids of all script infos, in file order.
    static QStringList scriptInfos();

    // The story elements in file order.
    static QVector<StoryElement*> storyElements();

    // The runtime constants of section "global"; null without a database.
    static Settings* runtimeConstants();

    // Adds the entry to the world of the id, made on first use (a world outside "world_1" to
    // "world_12" is made too, with a log line, as no world number names it). Used by the
    // level-list reader while the database is built.
    void addLevel(const QString& worldId, LevelEntry* entry);

private:
    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    void build();
    void readLevelLists();
    void indexLevels();
    void readRecords();
    void scanUseItems();
    void readRuntimeConstants();

    static GameData* data;

    NamedTable<World> worlds;
    QHash<QString, LevelEntry*> levels;
    QHash<QString, World*> levelWorlds;
    NamedTable<ItemCategory> categories;
    NamedTable<UseItemInfo> useItems;
    NamedTable<ScriptInfo> scripts;
    QVector<StoryElement*> story;
    Settings* constants = nullptr;
};
