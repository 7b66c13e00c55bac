/*
 * Holds the sprite descriptions and caches in two owning tables behind static calls to one manager
 * object. Reading a cache list only fills the cache table; loading a cache is a separate step
 * through loadCache, which remembers the id until unloadCache or removeCache. A lookup by name
 * answers from the description table and, with load on demand on, reads the files of caches
 * listing the name on a miss. Changes to the descriptions raise a counter by which holders of a
 * pointer know when to look it up again.
 */
#include "engine/render/SpriteManager.h"

#include "engine/core/ListedFiles.h"
#include "engine/core/NamedTable.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteCacheXmlHandler.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteXmlHandler.h"
#include "engine/render/TextureManager.h"

SpriteManager* SpriteManager::manager = nullptr;
// Kept outside the manager object, so the count goes on rising across destroy and create, and an
// old count cannot match a new manager's.
quint64 SpriteManager::changeCount = 0;

struct SpriteManager::Tables
{
    NamedTable<SpriteInfo> spriteInfos;
    NamedTable<SpriteCache> caches;
};

SpriteManager::SpriteManager()
    : tables(new Tables)
{
}

SpriteManager::~SpriteManager()
{
    // Caches first: unloading them looks their descriptions up in the other table.
    tables->caches.deleteAll();
    tables->spriteInfos.deleteAll();
    delete tables;
    ++changeCount;
}

void SpriteManager::create()
{
    if (!manager) {
        manager = new SpriteManager;
        ++changeCount;
    }
}

void SpriteManager::destroy()
{
    // The pointer is cleared only after the delete: while the caches unload in the destructor,
    // static calls still need the manager and its tables.
    delete manager;
    manager = nullptr;
}

void SpriteManager::update(float)
{
}

void SpriteManager::loadSpriteCacheList(const QString& fileName, bool fromPack)
{
    if (!manager)
        return;
    loadListedFiles(fileName, fromPack,
                    [fromPack](const QString& file) { loadCacheListFile(file, fromPack); });
}

void SpriteManager::loadCacheListFile(const QString& fileName, bool fromPack)
{
    if (!manager)
        return;
    SpriteCacheXmlHandler reader(&manager->tables->caches);
    reader.parse(fileName, fromPack, false);
}

void SpriteManager::loadSpriteFile(const QString& fileName, bool fromPack)
{
    if (!manager)
        return;
    SpriteXmlHandler reader(nullptr);
    reader.parse(fileName, fromPack, false);
}

void SpriteManager::loadCache(const QString& id)
{
    // getCache returns null without a manager, so the test for a null cache also covers the use of
    // manager below. The id is appended after load() returns, so isCacheLoaded is still false
    // while the cache loads.
    SpriteCache* cache = getCache(id);
    if (!cache || manager->loadedCaches.contains(id))
        return;
    cache->load();
    manager->loadedCaches.append(id);
}

void SpriteManager::unloadCache(const QString& id)
{
    SpriteCache* cache = getCache(id);
    if (!cache || !manager->loadedCaches.contains(id))
        return;
    cache->unload();
    manager->loadedCaches.removeAll(id);
}

bool SpriteManager::isCacheLoaded(const QString& id)
{
    return manager && manager->loadedCaches.contains(id);
}

SpriteInfo* SpriteManager::getSpriteInfo(const QString& name)
{
    if (!manager)
        return nullptr;
    SpriteInfo* info = manager->tables->spriteInfos.value(name);
    if (info || !manager->loadOnDemand)
        return info;
    // The call returns no description; one that was read is found by looking in the table again.
    manager->loadOnDemandSprite(name);
    return manager->tables->spriteInfos.value(name);
}

void SpriteManager::loadOnDemandSprite(const QString& name)
{
    const QSet<QString> filter{name};
    for (const QString& id : tables->caches.names()) {
        const SpriteCache* cache = tables->caches.value(id);
        if (!cache->listsSprite(name))
            continue;
        // All files of the cache are read, since the cache does not say which one defines the
        // sprite; the filter holds just the wanted name. If none defines it, the next cache
        // listing the name is tried.
        for (const QString& file : cache->getFiles()) {
            SpriteXmlHandler reader(&filter);
            reader.parse(file, false, false);
        }
        if (tables->spriteInfos.contains(name))
            return;
    }
}

bool SpriteManager::hasSpriteInfo(const QString& name)
{
    return manager && manager->tables->spriteInfos.contains(name);
}

bool SpriteManager::addSpriteInfo(SpriteInfo* info)
{
    if (!manager || !info || !manager->tables->spriteInfos.insert(info->getName(), info))
        return false;
    ++changeCount;
    return true;
}

bool SpriteManager::removeSpriteInfo(const QString& name)
{
    if (!manager)
        return false;
    SpriteInfo* info = manager->tables->spriteInfos.take(name);
    if (!info)
        return false;
    delete info;
    ++changeCount;
    return true;
}

void SpriteManager::addCache(SpriteCache* cache)
{
    if (manager && cache)
        manager->tables->caches.insert(cache->getId(), cache);
}

SpriteCache* SpriteManager::getCache(const QString& id)
{
    return manager ? manager->tables->caches.value(id) : nullptr;
}

bool SpriteManager::removeCache(const QString& id)
{
    if (!manager)
        return false;
    SpriteCache* cache = manager->tables->caches.take(id);
    if (!cache)
        return false;
    delete cache;
    // A cache defined again under this id must be able to load.
    manager->loadedCaches.removeAll(id);
    return true;
}

QStringList SpriteManager::getSpriteInfoNames()
{
    return manager ? manager->tables->spriteInfos.names() : QStringList();
}

QStringList SpriteManager::getCacheNames()
{
    return manager ? manager->tables->caches.names() : QStringList();
}

void SpriteManager::setLoadOnDemand(bool on)
{
    if (manager)
        manager->loadOnDemand = on;
}

bool SpriteManager::isLoadOnDemand()
{
    return manager && manager->loadOnDemand;
}

QSet<QString> SpriteManager::getTileTextureNames()
{
    QSet<QString> names;
    if (!manager)
        return names;
    for (const QString& name : manager->tables->spriteInfos.names())
        for (const QString& textureName :
             manager->tables->spriteInfos.value(name)->getTileTextureNames())
            names.insert(textureName);
    return names;
}

unsigned int SpriteManager::getTextureMemory()
{
    unsigned int memory = 0;
    // Summing over a set counts a texture shared by several descriptions once; adding up
    // SpriteInfo::getTextureMemory would count it for each of them.
    for (const QString& textureName : getTileTextureNames())
        memory += unsigned(TextureManager::getTextureMemory(textureName));
    return memory;
}
