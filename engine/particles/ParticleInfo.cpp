/*
 * Keeps a particle description's start values and makes sure its texture is loaded, both when it
 * is set and when TextureManager announces a reload.
 */
#include "engine/particles/ParticleInfo.h"

#include "engine/core/Helpers.h"
#include "engine/render/TextureManager.h"

ParticleInfo::ParticleInfo(EmitterInfo* emitter)
    : emitter(emitter)
{
    if (TextureManager* manager = TextureManager::instance())
        connect(manager, &TextureManager::reloadTextures, this, &ParticleInfo::reloadTextures);
}

// QObject's destructor ends the connection to TextureManager.
ParticleInfo::~ParticleInfo() = default;

bool ParticleInfo::setTexture(const QString& fileName)
{
    // Stored before loading, so that a name whose image failed to load is tried again by
    // reloadTextures().
    texture = fileName;
    if (fileName.isEmpty())
        return false;
    // Descriptions sharing an image load it once.
    if (!TextureManager::hasTexture(fileName))
        TextureManager::loadTexture(fileName, fileName, false, 0);
    return TextureManager::hasTexture(fileName);
}

void ParticleInfo::setColour(const Float4& rgba)
{
    for (int i = 0; i < 4; ++i)
        colour[i] = clampToUnit(rgba[i]);
}

void ParticleInfo::reloadTextures()
{
    setTexture(texture);
}
