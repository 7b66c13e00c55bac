/*
 * Lets many inputs share one set of texture, sprite and text managers, so that fonts and image
 * tiles of the game's pack are loaded once. The first object creates the managers; each destructor
 * removes what its input added and leaves the managers standing for the next object. What stays is
 * marked in two ways: fonts by a set of names, tiles by extra sprite descriptions under a prefix.
 * Only shutdown deletes the managers and forgets those marks.
 */
#include "FuzzKeptEngine.h"

#include "FuzzEnvironment.h"

#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextureManager.h"

#include <QSet>

namespace {

// Starts the names of the descriptions that hold tiles: a character no input is likely to
// write, before the image's file name.
const QString holderPrefix = QStringLiteral("\uFFFFkept:");

struct KeptState
{
    bool made = false;
    QSet<QString> fontLists;
    QSet<QString> fonts;
};

KeptState& kept()
{
    static KeptState state;
    return state;
}

} // namespace

FuzzKeptEngine::FuzzKeptEngine()
{
    if (kept().made)
        return;
    TextureManager::create(true);
    SpriteManager::create();
    TextManager::create();
    kept().made = true;
}

// The tiles of the input's sprites are held first, so that releasing its textures keeps them.
FuzzKeptEngine::~FuzzKeptEngine()
{
    keepGameImageTiles();
    removeInputSprites();
    removeInputText();
    releaseInputTextures();
}

void FuzzKeptEngine::keepFontList(const QString& fileName)
{
    // A list already loaded is not read again, so calling this for each input costs one lookup.
    if (kept().fontLists.contains(fileName))
        return;
    TextManager::loadFontList(fileName, true);
    kept().fontLists.insert(fileName);
    // This takes all fonts present now, not just those of the list. Call it before the input loads
    // its own fonts, or they would be kept as well.
    const QStringList fonts = TextManager::getFontNames();
    kept().fonts = QSet<QString>(fonts.begin(), fonts.end());
}

void FuzzKeptEngine::keepGameImageTiles()
{
    for (const QString& name : SpriteManager::getSpriteInfoNames()) {
        const SpriteInfo* info = SpriteManager::getSpriteInfo(name);
        if (isTileHolder(name))
            continue;
        // Frames with an alpha mask are passed over, so only tiles of plain images are held.
        for (uint frame = 0; frame < info->getNumFrames(); ++frame)
            if (info->getFrameAlphaMaskName(frame).isEmpty())
                holdTilesOf(info->getFrameFileName(frame));
    }
}

void FuzzKeptEngine::shutdown()
{
    if (!kept().made)
        return;
    TextManager::destroy();
    SpriteManager::destroy();
    TextureManager::destroy();
    kept() = KeptState();
}

void FuzzKeptEngine::removeInputSprites()
{
    // Caches first: deleting one unloads it, which looks its descriptions up.
    for (const QString& id : SpriteManager::getCacheNames())
        SpriteManager::removeCache(id);
    for (const QString& name : SpriteManager::getSpriteInfoNames())
        if (!isTileHolder(name))
            SpriteManager::removeSpriteInfo(name);
}

void FuzzKeptEngine::removeInputText()
{
    for (const QString& id : TextManager::getLanguageIds())
        TextManager::removeLanguage(id);
    for (const QString& key : TextManager::getFontInstanceKeys())
        TextManager::removeFontInstance(key);
    // Languages and font instances go completely; of the fonts, those recorded by keepFontList
    // stay.
    for (const QString& id : TextManager::getFontNames())
        if (!kept().fonts.contains(id))
            TextManager::removeFont(id);
}

void FuzzKeptEngine::releaseInputTextures()
{
    // The names are gathered after the input's sprites and fonts are gone, so a texture still
    // listed belongs to something kept.
    const QSet<QString> tiles = SpriteManager::getTileTextureNames();
    const QSet<QString> pages = TextManager::getFontTextureNames();
    for (const QString& name : TextureManager::getTextureNames())
        if (!tiles.contains(name) && !pages.contains(name))
            TextureManager::releaseTexture(name);
}

bool FuzzKeptEngine::isTileHolder(const QString& spriteName)
{
    return spriteName.startsWith(holderPrefix);
}

void FuzzKeptEngine::holdTilesOf(const QString& fileName)
{
    const QString name = holderPrefix + fileName;
    // Only pack files are held: another input may write a different image under the same name, and
    // held tiles would then show the old one.
    if (fileName.isEmpty() || SpriteManager::hasSpriteInfo(name)
        || !FuzzEnvironment::isGamePackFile(fileName))
        return;
    auto* holder = new SpriteInfo(name, Float4{1, 1, 1, 1}, 0.0f, Float2{1, 1}, Float2{0, 0},
                                  0.0f, Float2{0, 0}, true, SpriteInfo::Cycle);
    // Once added, the holder belongs to the manager; if either step fails, it is still owned here
    // and deleted.
    if (!holder->addImageFrame(fileName, 0.0f) || !SpriteManager::addSpriteInfo(holder))
        delete holder;
}
