/*
 * Holds a font's measures, its glyphs by character and by index, and the textures of its pages.
 * Pages are kept as names with a loaded flag, and the texture pointers looked up from them are
 * cached until the texture manager's change count moves. When the manager signals a reload, the
 * pages are added again in their old order.
 */
#include "engine/render/FontInfo.h"

#include "engine/render/Glyph.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureManager.h"

FontInfo::FontInfo(const QString& id, uint lineSpacing, uint boundingSize, float texSize,
                   uint leadingCharSpace, uint baselineOffset)
    : id(id)
    , lineSpacing(lineSpacing)
    , boundingSize(boundingSize)
    , leadingCharSpace(leadingCharSpace)
    , baselineOffset(baselineOffset)
    , texSize(texSize)
{
    if (TextureManager* textures = TextureManager::instance())
        connect(textures, SIGNAL(reloadTextures()), this, SLOT(reloadTextures()));
}

FontInfo::~FontInfo()
{
    if (TextureManager* textures = TextureManager::instance())
        disconnect(textures, SIGNAL(reloadTextures()), this, SLOT(reloadTextures()));
    // The list owns the glyphs; glyphTable holds the same pointers and must not delete them.
    qDeleteAll(glyphs);
}

Glyph* FontInfo::getGlyph(QChar character) const
{
    return glyphTable.value(character, nullptr);
}

Glyph* FontInfo::getGlyphAt(uint index) const
{
    return index < uint(glyphs.size()) ? glyphs.at(int(index)) : nullptr;
}

int FontInfo::getGlyphCount() const
{
    return glyphs.size();
}

void FontInfo::addGlyph(Glyph* glyph)
{
    if (!glyph)
        return;
    // The first glyph of a character wins. Ownership passes in either case, so the caller must not
    // use a rejected glyph afterwards.
    if (glyphTable.contains(glyph->getChar())) {
        delete glyph;
        return;
    }
    glyphs.append(glyph);
    glyphTable.insert(glyph->getChar(), glyph);
}

QString FontInfo::getTextureName(uint index) const
{
    if (index >= uint(pages.size()) || !pageLoaded.at(int(index)))
        return QString();
    return pages.at(int(index));
}

Texture* FontInfo::getPageTexture(uint index) const
{
    // A pointer from an earlier lookup may be stale once the manager's textures change, so all
    // pages are looked up again.
    if (!pageTexturesKnown || pageTexturesChanges != TextureManager::changes()) {
        pageTextures.resize(pages.size());
        for (int i = 0; i < pages.size(); ++i)
            pageTextures[i] = pageLoaded.at(i) ? TextureManager::findTexture(pages.at(i)) : nullptr;
        pageTexturesChanges = TextureManager::changes();
        pageTexturesKnown = true;
    }
    return index < uint(pageTextures.size()) ? pageTextures.at(int(index)) : nullptr;
}

int FontInfo::getPageCount() const
{
    return pages.size();
}

void FontInfo::addTexture(const QString& fileName)
{
    const bool loaded = TextureManager::hasTexture(fileName)
                        || TextureManager::loadTexture(fileName, fileName, false, Texture::Clamp);
    // A page that failed to load is still appended, so later pages keep their index;
    // getTextureName returns an empty string for it.
    pages.append(fileName);
    pageLoaded.append(loaded);
    pageTexturesKnown = false;
}

void FontInfo::reloadTextures()
{
    // The names are copied first because addTexture refills pages. Pages that failed before get
    // another try.
    const QVector<QString> names = pages;
    pages.clear();
    pageLoaded.clear();
    pageTexturesKnown = false;
    for (const QString& name : names)
        addTexture(name);
}
