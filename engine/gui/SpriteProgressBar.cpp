/*
 * Turns a fraction into a frame of one owned sprite. setProgress stores the fraction even without
 * a sprite, and setSprite applies it again to a new one, so the two may be called in either order.
 */
#include "engine/gui/SpriteProgressBar.h"

#include "engine/core/Helpers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteManager.h"

#include <cmath>

SpriteProgressBar::SpriteProgressBar(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

SpriteProgressBar::~SpriteProgressBar() = default;

void SpriteProgressBar::setVisible(bool visible)
{
    Widget::setVisible(visible);
    sprites.setVisible(isVisible());
}

void SpriteProgressBar::render()
{
    if (Sprite* sprite = getSprite())
        sprite->draw();
}

void SpriteProgressBar::update(float dt)
{
    sprites.update(dt);
    Widget::update(dt);
}

Sprite* SpriteProgressBar::getSprite() const
{
    return sprites.at(0);
}

void SpriteProgressBar::setSprite(Sprite* sprite)
{
    // The lines below dereference sprite, so they must be reached only with a non-null one.
    if (!sprites.set(0, sprite, isVisible()))
        return;
    setProgress(progress);
    setSize(Float2{float(sprite->getWidth()), float(sprite->getHeight())});
}

float SpriteProgressBar::getProgress() const
{
    return progress;
}

void SpriteProgressBar::setProgress(float value)
{
    progress = clampToUnit(value);
    Sprite* sprite = getSprite();
    if (!sprite)
        return;
    const SpriteInfo* info = SpriteManager::getSpriteInfo(sprite->getName());
    // With zero frames the subtraction below would wrap round to the largest unsigned value.
    if (!info || info->getNumFrames() == 0)
        return;
    const unsigned int last = info->getNumFrames() - 1;
    const bool full = std::fabs(progress - 1.0f) < 1e-6f;
    // With 5 frames last is 4: progress 0.6 gives floor(2.9) = 2, and 0.7 gives floor(3.3) = 3.
    sprite->setFrame(full ? last : unsigned(std::floor(float(last) * progress + 0.5f)));
}
