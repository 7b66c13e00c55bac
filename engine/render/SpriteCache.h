#pragma once

#include <QString>
#include <QStringList>

// A named group of sprite files and sprite ids that is loaded and unloaded as one. Loading
// reads the listed sprites that do not exist yet from the cache's files and records them as its
// own; unloading removes those and releases the tile textures no other description still uses.
// The sprite manager records whether a cache is loaded and calls load and unload once per
// change.
class SpriteCache
{
public:
    // A cache with empty lists; fromPack says where its sprite files and their images are read.
    SpriteCache(const QString& id, bool fromPack);

    // Unloads the cache.
    ~SpriteCache();

    // The id and whether the files are read from the pack.
    QString getId() const { return id; }
    bool isFromPack() const { return fromPack; }

    // Appends a sprite id unless it is listed already (letter case counts).
    void addSpriteId(const QString& spriteId);

    // Appends a sprite file unless it is listed already (letter case counts).
    void addFile(const QString& fileName);

    // The listed sprite ids and sprite files, in the order they were added.
    QStringList getSpriteIds() const { return spriteIds; }
    QStringList getFiles() const { return files; }

    // The sprites that the last load created and that unloading removes.
    QStringList getLoadedSprites() const { return loadedSprites; }

    // Reads every listed sprite that no description has yet from the files in list order; the
    // first file that defines one wins. Missing or malformed files give what they hold. A
    // listed id that none of the files describes is reported as a content error that names the
    // cache, the id and the files.
    void load();

    // Removes the sprites of the last load from the sprite manager and releases their tile
    // textures, except those that a description still registered uses.
    void unload();

private:
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    void reportUndescribed(const QString& spriteId) const;

    QString id;
    bool fromPack;
    QStringList spriteIds;
    QStringList files;
    QStringList loadedSprites;
};
