/*
 * Keeps one table from names to owned textures behind static calls. loadTexture reads an image and
 * hands it to addTexture, which gets the texture from RenderManager and files it. Binding by name
 * goes through findTexture and then bind, which skips the device when lastBound already matches.
 * Adding, releasing and clearing move changeCount, which is static so that it goes on counting
 * when the manager is destroyed and made again.
 */
#include "engine/render/TextureManager.h"

#include "engine/core/Helpers.h"
#include "engine/render/RenderManager.h"
#include "engine/render/Texture.h"

#include <QDebug>
#include <QImage>

TextureManager* TextureManager::manager = nullptr;
quint64 TextureManager::changeCount = 0;

TextureManager::TextureManager(bool fromPack)
    : QObject(nullptr), fromPack(fromPack)
{
}

TextureManager::~TextureManager()
{
    deleteTextures();
}

void TextureManager::deleteTextures()
{
    // Moves once for the whole clearing, however many textures there are, and even when the table
    // is empty.
    ++changeCount;
    lastBound = nullptr;
    qDeleteAll(textures);
    textures.clear();
}

void TextureManager::create(bool fromPack)
{
    if (!manager) {
        manager = new TextureManager(fromPack);
        ++changeCount;
    }
}

void TextureManager::destroy()
{
    // The destructor clears the textures while manager is still set. Deleting null does nothing,
    // so a second call has no effect.
    delete manager;
    manager = nullptr;
}

TextureManager* TextureManager::instance()
{
    return manager;
}

bool TextureManager::hasTexture(const QString& name)
{
    return manager && manager->textures.contains(name);
}

bool TextureManager::loadTexture(const QString& name, const QString& fileName, bool smooth,
                                 int wrapMode)
{
    if (!manager)
        return false;
    if (manager->textures.contains(name))
        return true;
    QImage* image = loadImage(fileName, manager->fromPack);
    if (!image)
        return false;
    const bool added = addTexture(name, image, smooth, wrapMode);
    // addTexture leaves the image alone whether it succeeds or not, so it is deleted here on both
    // paths.
    delete image;
    return added;
}

bool TextureManager::addTexture(const QString& name, QImage* image, bool smooth, int wrapMode)
{
    if (!manager)
        return false;
    if (manager->textures.contains(name))
        return true;
    Texture* texture = RenderManager::createTexture(name, image, smooth, wrapMode);
    // Nothing is filed on failure, so a later call with the same name tries again.
    if (!texture)
        return false;
    manager->textures.insert(name, texture);
    ++changeCount;
    return true;
}

void TextureManager::bindTexture(const QString& name)
{
    tryBindTexture(name);
}

bool TextureManager::tryBindTexture(const QString& name)
{
    Texture* texture = findTexture(name);
    if (!texture)
        return false;
    bind(texture);
    return true;
}

Texture* TextureManager::findTexture(const QString& name)
{
    // value() gives null for an unknown name and adds no entry, as operator[] would.
    return manager ? manager->textures.value(name) : nullptr;
}

void TextureManager::bind(Texture* texture)
{
    // The texture must not be null, as it is used without a test. Calling a texture's own bind()
    // elsewhere would leave lastBound out of date and make a needed bind be skipped here.
    if (manager && texture != manager->lastBound) {
        texture->bind();
        manager->lastBound = texture;
    }
}

Float2 TextureManager::getTextureSize(const QString& name)
{
    const Texture* texture = manager ? manager->textures.value(name) : nullptr;
    if (!texture)
        return Float2{0.0f, 0.0f};
    return Float2{float(texture->getWidth()), float(texture->getHeight())};
}

int TextureManager::getTextureMemory(const QString& name)
{
    const Texture* texture = manager ? manager->textures.value(name) : nullptr;
    return texture ? texture->getMemory() : 0;
}

QStringList TextureManager::getTextureNames()
{
    if (!manager)
        return QStringList();
    QStringList names = manager->textures.keys();
    names.sort();
    return names;
}

bool TextureManager::releaseTexture(const QString& name)
{
    if (!manager)
        return false;
    // take() removes the entry before the texture is deleted, so the table keeps no dangling
    // pointer.
    Texture* texture = manager->textures.take(name);
    if (!texture)
        return false;
    // A texture made later may reuse this address: forget it so that its bind is not skipped.
    if (texture == manager->lastBound)
        manager->lastBound = nullptr;
    delete texture;
    ++changeCount;
    return true;
}

void TextureManager::reloadAllTextures()
{
    if (!manager)
        return;
    // Must come before the signal: addTexture returns early for a name still in the table, so a
    // holder answering the signal would make nothing new.
    manager->deleteTextures();
    emit manager->reloadTextures();
}

void TextureManager::dumpTextures()
{
    if (!manager)
        return;
    // By name, so that runs repeat whatever the hash order.
    QStringList names = manager->textures.keys();
    names.sort();
    for (const QString& name : names) {
        // Needs no null test: the names come from the table itself, and addTexture files no null
        // texture.
        const Texture* texture = manager->textures.value(name);
        // One arg call, so that a "%" in a name is never taken for a placeholder.
        qDebug().noquote() << QString("Texture: %1   memory: %2   size: (%3x%4)")
                                  .arg(texture->getName(), QString::number(texture->getMemory()),
                                       QString::number(texture->getWidth()),
                                       QString::number(texture->getHeight()));
    }
}
