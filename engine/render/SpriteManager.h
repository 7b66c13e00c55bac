#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class SpriteCache;
class SpriteInfo;

// The static facade that owns every sprite description by name and every sprite cache by id,
// and remembers which caches are loaded, in load order. Sprites look their description up here
// by name on every use.
//
// Every call does nothing and returns null, false, 0 or an empty value while the manager does
// not exist. Walks over the tables follow the order their entries were made in.
class SpriteManager
{
public:
    // Makes the manager with empty tables and load on demand off; nothing when it exists.
    static void create();

    // Deletes every cache (each unloading itself), then every description left, then the
    // manager.
    static void destroy();

    // The engine's per-tick call with the frame time in seconds; does nothing.
    static void update(float deltaTime);

    // Reads the file list and every cache-list file it names, in list order. Reads no image.
    static void loadSpriteCacheList(const QString& fileName, bool fromPack);

    // Reads one cache-list file, entering its caches; the first definition of an id wins.
    static void loadCacheListFile(const QString& fileName, bool fromPack);

    // Reads every sprite of one sprite file; the sprites belong to no cache.
    static void loadSpriteFile(const QString& fileName, bool fromPack);

    // Loads the cache unless it is unknown or loaded already.
    static void loadCache(const QString& id);

    // Unloads the cache unless it is unknown or not loaded.
    static void unloadCache(const QString& id);

    // Whether the cache is loaded.
    static bool isCacheLoaded(const QString& id);

    // The description of the name, or null. With load on demand on, a name not registered is
    // read from the files of the first cache listing it that defines it (from disk); that
    // cache is not marked loaded.
    static SpriteInfo* getSpriteInfo(const QString& name);

    // Whether a description of the name is registered; never loads anything.
    static bool hasSpriteInfo(const QString& name);

    // Takes ownership of a description under its own name; false for null or a name already
    // held, the caller keeping the description.
    static bool addSpriteInfo(SpriteInfo* info);

    // Deletes the description; false when the name is not registered. Its textures stay.
    static bool removeSpriteInfo(const QString& name);

    // Counts the changes to the descriptions (one registered or deleted, the manager made or
    // deleted): a holder of getSpriteInfo's answer keeps it while the count stays.
    static quint64 changes() { return changeCount; }

    // Takes ownership of a non-null cache unless its id is held already (the caller keeps a
    // refused cache).
    static void addCache(SpriteCache* cache);

    // The cache of the id, or null.
    static SpriteCache* getCache(const QString& id);

    // Deletes the cache, which unloads it, and forgets that it was loaded; false when the id is
    // not registered.
    static bool removeCache(const QString& id);

    // The registered description names and cache ids, in the order they were registered.
    static QStringList getSpriteInfoNames();
    static QStringList getCacheNames();

    // Whether getSpriteInfo reads a missing description from its cache's files (off at start).
    static void setLoadOnDemand(bool on);
    static bool isLoadOnDemand();

    // The bytes of every tile texture the registered descriptions name, each texture once.
    static unsigned int getTextureMemory();

    // The names of every tile texture the registered descriptions name.
    static QSet<QString> getTileTextureNames();

private:
    SpriteManager();
    ~SpriteManager();
    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;

    // Reads the sprite from the files of the caches listing it, stopping at the first that
    // defines it.
    void loadOnDemandSprite(const QString& name);

    static SpriteManager* manager;
    static quint64 changeCount;

    struct Tables;
    Tables* tables;
    QStringList loadedCaches;
    bool loadOnDemand = false;
};
