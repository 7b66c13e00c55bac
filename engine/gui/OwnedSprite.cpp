/*
 * Forwards a widget's calls to the one sprite it owns, and skips them while there is none.
 */
#include "engine/gui/OwnedSprite.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteInfo.h"

OwnedSprite::~OwnedSprite()
{
    delete sprite;
}

bool OwnedSprite::replace(Sprite* newSprite)
{
    // Deleting the current sprite here would leave the holder with a dangling pointer.
    if (newSprite == sprite)
        return false;
    delete sprite;
    sprite = newSprite;
    return true;
}

void OwnedSprite::setVisible(bool visible)
{
    if (sprite)
        sprite->setVisible(visible);
}

void OwnedSprite::draw() const
{
    if (sprite)
        sprite->draw();
}

void OwnedSprite::update(float dt)
{
    if (sprite)
        sprite->update(dt);
}

void OwnedSprite::setFrame(uint n)
{
    if (sprite)
        sprite->setFrame(n);
}

bool OwnedSprite::hasFrame(uint n) const
{
    // Frames count from 0: with 4 frames, 3 is accepted and 4 is not.
    const SpriteInfo* info = sprite ? sprite->getSpriteInfo() : nullptr;
    return info && n < info->getNumFrames();
}
