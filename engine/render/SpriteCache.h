#pragma once

#include <QHash>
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
    // definedIn names the file that defines the cache, for the content errors of its lists
    // (empty for a cache made in code).
    SpriteCache(const QString& id, bool fromPack, const QString& definedIn = QString());

    // Unloads the cache.
    ~SpriteCache();

    // The id and whether the files are read from the pack.
    QString getId() const { return id; }
    bool isFromPack() const { return fromPack; }

    // Appends a sprite id unless it is listed already (letter case counts); line is where the
    // defining file lists it (0: unknown).
    void addSpriteId(const QString& spriteId, int line = 0);

    // Appends a sprite file unless it is listed already (letter case counts); line as above.
    void addFile(const QString& fileName, int line = 0);

    // Whether the sprite id is listed.
    bool listsSprite(const QString& spriteId) const { return spriteLines.contains(spriteId); }

    // The listed sprite ids and sprite files, in the order they were added.
    QStringList getSpriteIds() const { return spriteIds; }
    QStringList getFiles() const { return files; }

    // The sprites that the last load created and that unloading removes.
    QStringList getLoadedSprites() const { return loadedSprites; }

    // Reads every listed sprite that no description has yet from the files in list order; the
    // first file that defines one wins. Missing or malformed files give what they hold. A
    // listed file of the pack that is not there, and a listed id that none of the files
    // describes, are reported as content errors that name the defining file and line and the
    // cache. Takes time in proportion to the files' size and the lists' lengths.
    void load();

    // Removes the sprites of the last load from the sprite manager and releases their tile
    // textures, except those that a description still registered uses.
    void unload();

private:
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // Whether the listed file can be read; a file of the pack that is not there is reported.
    bool isThere(const QString& file) const;
    void reportUndescribed(const QString& spriteId) const;
    // "<defining file>:<line>: " where the defining file is known, else empty.
    QString placeOf(int line) const;

    QString id;
    bool fromPack;
    QString definedIn;
    QStringList spriteIds;
    QStringList files;
    // The lines that list each id and file; also what tells a name already listed.
    QHash<QString, int> spriteLines;
    QHash<QString, int> fileLines;
    QStringList loadedSprites;
};
