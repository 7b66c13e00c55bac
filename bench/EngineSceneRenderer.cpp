/*
 * Draws a scene with the engine's own calls. addTextures() must run before draw(), which binds
 * textures by the names stored there and indexes them as the scene does. Layers, sprites and
 * glyphs go down in that order, so later ones blend over earlier ones. Tint and matrix are state
 * of the facade, so draw() sets the tint itself and undoes each sprite's transform.
 */
#include "EngineSceneRenderer.h"

#include "engine/render/RenderManager.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureManager.h"

using namespace bench;

namespace {

const QString glyphPageName = QStringLiteral("bench/glyphs");

// The facade's texture coordinates of a part of an image: t runs up from the bottom.
void drawPart(const Float2& corner1, const Float2& corner2, const QRectF& part, const QSize& size)
{
    // Texture t is 1 at the image's top. Glyph cell 33 of the 256 x 256 page, at (8, 16), gets s
    // from 0.03125 to 0.0625 and t from 0.9375 to 0.875.
    RenderManager::drawTexturedQuad(corner1, corner2,
                                    Float2{float(part.left() / size.width()),
                                           float(1.0 - part.top() / size.height())},
                                    Float2{float(part.right() / size.width()),
                                           float(1.0 - part.bottom() / size.height())});
}

void setTint(std::uint32_t colour)
{
    // Splits 0xAARRGGBB into fractions: 0xFFFFD040 gives red 1, green 0.816, blue 0.251 and alpha
    // 1.
    RenderManager::setColor(float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                            float(colour & 0xFF) / 255.0f, float(colour >> 24) / 255.0f);
}

} // namespace

QString EngineSceneRenderer::layerName(int index)
{
    return QStringLiteral("bench/layer%1").arg(index);
}

QString EngineSceneRenderer::spriteName(int index)
{
    return QStringLiteral("bench/sprite%1").arg(index);
}

bool EngineSceneRenderer::addTextures()
{
    const SceneImages& source = sceneImages();
    // The list is completed before an address is taken from it, since growing a vector moves its
    // elements. Its order, layers, sprites, glyph page, is the one that next walks through.
    images = source.layers;
    images.insert(images.end(), source.sprites.begin(), source.sprites.end());
    images.push_back(source.glyphPage);
    std::size_t next = 0;
    bool added = true;
    for (std::size_t i = 0; i < source.layers.size(); ++i) {
        layerNames.push_back(layerName(int(i)));
        // The &= still makes the call after an earlier refusal, so next stays in step with the
        // names.
        added &= TextureManager::addTexture(layerNames.back(), &images[next++], false, Texture::Clamp);
    }
    for (std::size_t i = 0; i < source.sprites.size(); ++i) {
        spriteNames.push_back(spriteName(int(i)));
        added &= TextureManager::addTexture(spriteNames.back(), &images[next++], false, Texture::Clamp);
    }
    added &= TextureManager::addTexture(glyphPageName, &images[next], false, Texture::Clamp);
    return added;
}

void EngineSceneRenderer::draw(const Scene& scene) const
{
    const SceneImages& source = sceneImages();
    // Clears the tint left by the last glyph of the previous frame, which would otherwise colour
    // the layers and sprites.
    setTint(0xFFFFFFFF);
    for (int i = 0; i < scene.layers; ++i) {
        TextureManager::bindTexture(layerNames[std::size_t(i)]);
        // Takes the upper 768 rows of a 1024-row layer at one texel per pixel, so t runs from 1 to
        // 0.25.
        drawPart(Float2{0, 0}, Float2{float(frameWidth), float(frameHeight)},
                 QRectF(0, 0, frameWidth, frameHeight), source.layers[std::size_t(i)].size());
    }
    const QRectF whole(0, 0, spriteSize, spriteSize);
    const QSize spriteImage(spriteSize, spriteSize);
    const float half = spriteSize / 2.0f;
    for (const Sprite& sprite : scene.sprites) {
        TextureManager::bindTexture(spriteNames[std::size_t(sprite.image)]);
        // An exact comparison is enough, as unturned sprites store exactly 0.
        if (sprite.degrees == 0.0f) {
            drawPart(Float2{float(sprite.x), float(sprite.y)},
                     Float2{float(sprite.x + spriteSize), float(sprite.y + spriteSize)}, whole, spriteImage);
            continue;
        }
        RenderManager::pushMatrix();
        // Moves the origin to the sprite's centre before turning, and the quad then spans -32 to
        // 32 around it. A sprite at x = 100 turns about x = 132.
        RenderManager::translate(float(sprite.x) + half, float(sprite.y) + half, 0.0f);
        RenderManager::rotate(sprite.degrees, 0.0f, 0.0f, 1.0f);
        drawPart(Float2{-half, -half}, Float2{half, half}, whole, spriteImage);
        RenderManager::popMatrix();
    }
    if (scene.glyphs.empty())
        return;
    // One bind serves all glyphs; only tint and cell change between them.
    TextureManager::bindTexture(glyphPageName);
    const QSize page = source.glyphPage.size();
    for (const Glyph& glyph : scene.glyphs) {
        setTint(glyphColours[glyph.colour]);
        const QRectF cell((glyph.cell % glyphsPerRow) * glyphWidth,
                          (glyph.cell / glyphsPerRow) * glyphHeight, glyphWidth, glyphHeight);
        drawPart(Float2{float(glyph.x), float(glyph.y)},
                 Float2{float(glyph.x + glyphWidth), float(glyph.y + glyphHeight)}, cell, page);
    }
}
