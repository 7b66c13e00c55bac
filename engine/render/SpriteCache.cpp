#include "engine/render/SpriteCache.h"

#include "engine/core/ContentErrors.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/SpriteXmlHandler.h"
#include "engine/render/TextureManager.h"

#include <QSet>

SpriteCache::SpriteCache(const QString& id, bool fromPack)
    : id(id), fromPack(fromPack)
{
}

SpriteCache::~SpriteCache()
{
    unload();
}

void SpriteCache::addSpriteId(const QString& spriteId)
{
    if (!spriteIds.contains(spriteId))
        spriteIds.append(spriteId);
}

void SpriteCache::addFile(const QString& fileName)
{
    if (!files.contains(fileName))
        files.append(fileName);
}

void SpriteCache::load()
{
    QStringList toRead;
    for (const QString& spriteId : spriteIds)
        if (!SpriteManager::hasSpriteInfo(spriteId))
            toRead.append(spriteId);

    QSet<QString> found;
    for (const QString& file : files) {
        SpriteXmlHandler reader(&toRead);
        reader.parse(file, fromPack, false);
        for (const QString& spriteId : reader.getFoundIds())
            found.insert(spriteId);
    }

    for (const QString& spriteId : toRead) {
        if (SpriteManager::hasSpriteInfo(spriteId))
            loadedSprites.append(spriteId);
        else if (!found.contains(spriteId))
            reportUndescribed(spriteId);
    }
}

void SpriteCache::reportUndescribed(const QString& spriteId) const
{
    reportContentError(__FILE__, __LINE__,
                       QStringLiteral("sprite cache \"%1\": no sprite \"%2\" in its files (%3); "
                                      "it is left out")
                           .arg(id, spriteId, files.join(QStringLiteral(", "))));
}

void SpriteCache::unload()
{
    QSet<QString> textureNames;
    for (const QString& spriteId : loadedSprites) {
        // Asking first keeps load on demand from reading a sprite that was removed.
        if (!SpriteManager::hasSpriteInfo(spriteId))
            continue;
        const SpriteInfo* info = SpriteManager::getSpriteInfo(spriteId);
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
