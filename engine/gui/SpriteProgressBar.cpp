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

SpriteProgressBar::~SpriteProgressBar()
{
    delete sprite;
}

void SpriteProgressBar::setVisible(bool visible)
{
    Widget::setVisible(visible);
    if (sprite)
        sprite->setVisible(isVisible());
}

void SpriteProgressBar::render()
{
    if (sprite)
        sprite->draw();
}

void SpriteProgressBar::update(float dt)
{
    if (sprite)
        sprite->update(dt);
    Widget::update(dt);
}

Sprite* SpriteProgressBar::getSprite() const
{
    return sprite;
}

void SpriteProgressBar::setSprite(Sprite* newSprite)
{
    if (newSprite == sprite)
        return;
    delete sprite;
    sprite = newSprite;
    if (!sprite)
        return;
    sprite->setVisible(isVisible());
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
    if (!sprite)
        return;
    const SpriteInfo* info = SpriteManager::getSpriteInfo(sprite->getName());
    if (!info || info->getNumFrames() == 0)
        return;
    const unsigned int last = info->getNumFrames() - 1;
    const bool full = std::fabs(progress - 1.0f) < 1e-6f;
    sprite->setFrame(full ? last : unsigned(std::floor(float(last) * progress + 0.5f)));
}
