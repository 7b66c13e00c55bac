/*
 * Draws a bar whose visible part grows with its progress, and holds a named texture for it. The
 * member texture doubles as the record of ownership: a non-empty name means a load succeeded and a
 * release is still owed. It is therefore cleared on release and on every failed load, and
 * rendering, reloading and destruction first look at it.
 */
#include "engine/gui/TextureProgressBar.h"

#include "engine/core/Helpers.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextureManager.h"

namespace {

// The texture of the name, registered under the name itself: no smoothing, clamped.
bool loadNamedTexture(const QString& name)
{
    return TextureManager::loadTexture(name, name, false, 0);
}

} // namespace

TextureProgressBar::TextureProgressBar(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
    // Without a manager the bar still works as a widget but hears of no reloads.
    if (TextureManager* manager = TextureManager::instance())
        connect(manager, &TextureManager::reloadTextures, this, &TextureProgressBar::reloadTextures);
}

TextureProgressBar::~TextureProgressBar()
{
    if (TextureManager* manager = TextureManager::instance())
        disconnect(manager, nullptr, this, nullptr);
    if (!texture.isEmpty())
        TextureManager::releaseTexture(texture);
}

void TextureProgressBar::render()
{
    if (texture.isEmpty())
        return;
    const Float2 textureSize = TextureManager::getTextureSize(texture);
    // Released by another holder: the manager reads (0, 0) and there is nothing to show.
    if (textureSize.x <= 0.0f || textureSize.y <= 0.0f)
        return;
    const float width = getWidth();
    // One texel covers one pixel, so progress cuts the image off instead of squeezing it. With
    // width 200, a texture 100 wide and progress 0.25, u is 2, the quad is 50 wide and shows
    // texture coordinates 0 to 0.5, which are 50 texels.
    const float u = width / textureSize.x;
    RenderManager::setColor(Float4{1.0f, 1.0f, 1.0f, 1.0f});
    TextureManager::bindTexture(texture);
    RenderManager::drawTexturedQuad(Float2{0.0f, 0.0f}, Float2{width * progress, textureSize.y},
                                    Float2{0.0f, 1.0f}, Float2{u * progress, 0.0f});
}

QString TextureProgressBar::getTexture() const
{
    return texture;
}

void TextureProgressBar::setTexture(const QString& name)
{
    if (name.isEmpty() && texture.isEmpty())
        return;
    if (name == texture)
        return;
    if (!texture.isEmpty()) {
        TextureManager::releaseTexture(texture);
        // Cleared before the load, so that a failed load leaves no name to release a second time,
        // and setting the same name again makes a new attempt.
        texture = QString();
    }
    if (!name.isEmpty() && loadNamedTexture(name))
        texture = name;
}

float TextureProgressBar::getProgress() const
{
    return progress;
}

void TextureProgressBar::setProgress(float value)
{
    // render multiplies the width by this value, so anything above 1 would draw past the bar's
    // right edge.
    progress = clampToUnit(value);
}

void TextureProgressBar::reloadTextures()
{
    // No release comes first, since the emptied registry holds nothing of this bar. A failed load
    // drops the name, so later reloads skip the bar.
    if (!texture.isEmpty() && !loadNamedTexture(texture))
        texture = QString();
}
