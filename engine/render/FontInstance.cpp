/*
 * Draws text glyph by glyph: each drawGlyph call paints at the current origin and then moves it,
 * so calls made in sequence set out a line. The font supplies the page texture and cell size, the
 * glyph its corner and width.
 */
#include "engine/render/FontInstance.h"

#include "engine/render/FontInfo.h"
#include "engine/render/Glyph.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextureManager.h"

// A null font is accepted: the key then starts with the underscore ("_0_0"), and drawGlyph does
// nothing.
FontInstance::FontInstance(FontInfo* fontInfo, int extraCharSpacing, int extraLineSpacing)
    : key(makeKey(fontInfo ? fontInfo->getId() : QString(), extraCharSpacing, extraLineSpacing))
    , font(fontInfo)
    , lineSpacing(extraLineSpacing)
    , charSpacing(extraCharSpacing)
{
}

QString FontInstance::makeKey(const QString& fontId, int charSpacing, int lineSpacing)
{
    // Joined, not filled into a pattern: a font id may itself contain "%1".
    return fontId + '_' + QString::number(charSpacing) + '_' + QString::number(lineSpacing);
}

void FontInstance::drawGlyph(const Glyph* glyph) const
{
    if (!glyph || !font)
        return;
    if (Texture* page = font->getPageTexture(glyph->getTexId())) {
        TextureManager::bind(page);
        const float size = float(font->getBoundingSize());
        const float tex = font->getTexSize();
        // t falls towards the bottom: a cell at t 1.0 with tex size 0.125 spans 1.0 to 0.875.
        RenderManager::drawTexturedQuad(Float2{0.0f, 0.0f}, Float2{size, size},
                                        Float2{glyph->getS(), glyph->getT()},
                                        Float2{glyph->getS() + tex, glyph->getT() - tex});
    }
    // The width is cast to int before the sum: width 1 with spacing -2 moves by -1, where unsigned
    // arithmetic would wrap to 4294967295.
    RenderManager::translate(float(int(glyph->getWidth()) + charSpacing), 0.0f, 0.0f);
}
