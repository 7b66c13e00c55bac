/*
 * Loads a group of listed sprites into the sprite manager and later takes the same ones out again.
 * Loading narrows the listed ids to those not yet registered, runs each file through an XML reader
 * with that filter, and records which ids became registered. That record is what unloading works
 * from, so sprites that existed before stay untouched. Listing problems are reported and passed
 * over rather than stopping the load.
 */
#include "engine/render/SpriteCache.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/PackFileDevice.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/SpriteXmlHandler.h"
#include "engine/render/TextureManager.h"

#include <QSet>

SpriteCache::SpriteCache(const QString& id, bool fromPack, const QString& definedIn)
    : id(id), fromPack(fromPack), definedIn(definedIn)
{
}

SpriteCache::~SpriteCache()
{
    // After an earlier unload the record is empty and this does nothing; otherwise the sprite and
    // texture managers must still be usable here.
    unload();
}

void SpriteCache::addSpriteId(const QString& spriteId, int line)
{
    // A repeated id keeps its first place and first line number, which error reports then name.
    if (spriteLines.contains(spriteId))
        return;
    spriteLines.insert(spriteId, line);
    spriteIds.append(spriteId);
}

void SpriteCache::addFile(const QString& fileName, int line)
{
    if (fileLines.contains(fileName))
        return;
    fileLines.insert(fileName, line);
    files.append(fileName);
}

void SpriteCache::load()
{
    // The list keeps the listing order for what follows the reading; the set is the filter.
    QStringList toRead;
    for (const QString& spriteId : spriteIds)
        if (!SpriteManager::hasSpriteInfo(spriteId))
            toRead.append(spriteId);
    const QSet<QString> filter(toRead.cbegin(), toRead.cend());

    QSet<QString> found;
    for (const QString& file : files) {
        if (!isThere(file))
            continue;
        SpriteXmlHandler reader(&filter);
        reader.parse(file, fromPack, false);
        // Ids seen in a file are kept apart from ids registered, so a sprite that is described but
        // did not get registered is not reported as undescribed.
        found.unite(reader.getFoundIds());
    }

    for (const QString& spriteId : toRead) {
        if (SpriteManager::hasSpriteInfo(spriteId))
            loadedSprites.append(spriteId);
        else if (!found.contains(spriteId))
            reportUndescribed(spriteId);
    }
}

bool SpriteCache::isThere(const QString& file) const
{
    // Only pack files are checked; others go to the reader unchecked.
    if (!fromPack || PackFileDevice::exists(file))
        return true;
    reportContentError(__FILE__, __LINE__,
                       QStringLiteral("%1sprite cache \"%2\": the file \"%3\" is not in the pack; "
                                      "it is passed over")
                           .arg(placeOf(fileLines.value(file)), id, file));
    return false;
}

void SpriteCache::reportUndescribed(const QString& spriteId) const
{
    reportContentError(__FILE__, __LINE__,
                       QStringLiteral("%1sprite cache \"%2\": no sprite \"%3\" in its files (%4); "
                                      "it is left out")
                           .arg(placeOf(spriteLines.value(spriteId)), id, spriteId,
                                files.join(QStringLiteral(", "))));
}

QString SpriteCache::placeOf(int line) const
{
    if (definedIn.isEmpty())
        return QString();
    return line > 0 ? QStringLiteral("%1:%2: ").arg(definedIn, QString::number(line))
                    : definedIn + QStringLiteral(": ");
}

void SpriteCache::unload()
{
    QSet<QString> textureNames;
    for (const QString& spriteId : loadedSprites) {
        // Asking first keeps load on demand from reading a sprite that was removed.
        if (!SpriteManager::hasSpriteInfo(spriteId))
            continue;
        const SpriteInfo* info = SpriteManager::getSpriteInfo(spriteId);
        // The names are copied out before the removal, as the description must not be used after
        // it. The set holds a tile shared by several sprites once.
        for (const QString& textureName : info->getTileTextureNames())
            textureNames.insert(textureName);
        SpriteManager::removeSpriteInfo(spriteId);
    }
    loadedSprites.clear();
    if (textureNames.isEmpty())
        return;

    // Tiles are shared by every description cut from the same files: a tile goes with its
    // last user, so that sprites of caches still loaded keep their images.
    const QSet<QString> stillUsed = SpriteManager::getTileTextureNames();
    for (const QString& textureName : textureNames)
        if (!stillUsed.contains(textureName))
            TextureManager::releaseTexture(textureName);
}
