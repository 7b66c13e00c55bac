/*
 * Keeps a widget's sprite pieces in numbered slots and passes group calls on to each slot, where
 * empty ones ignore them.
 */
#include "engine/gui/OwnedSprites.h"

#include "engine/render/Sprite.h"

// A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
OwnedSprites::OwnedSprites(int count)
    : pieces(std::size_t(qMax(count, 0)))
{
}

Sprite* OwnedSprites::at(int index) const
{
    return index >= 0 && std::size_t(index) < pieces.size() ? pieces[index].get() : nullptr;
}

bool OwnedSprites::set(int index, Sprite* sprite, bool visible)
{
    // The index is checked first, since replace already deletes the old sprite.
    if (index < 0 || std::size_t(index) >= pieces.size() || !pieces[index].replace(sprite))
        return false;
    pieces[index].setVisible(visible);
    // Clearing a slot with null returns false, although the old sprite is gone.
    return sprite != nullptr;
}

void OwnedSprites::setVisible(bool visible)
{
    for (OwnedSprite& slot : pieces)
        slot.setVisible(visible);
}

void OwnedSprites::update(float dt)
{
    for (OwnedSprite& slot : pieces)
        slot.update(dt);
}

bool OwnedSprites::allHaveArea() const
{
    for (const OwnedSprite& slot : pieces) {
        const Sprite* sprite = slot.get();
        if (!sprite || sprite->getWidth() <= 0 || sprite->getHeight() <= 0)
            return false;
    }
    return true;
}

void OwnedSprites::drawAt(int index, float x, float y) const
{
    Sprite* sprite = at(index);
    if (!sprite)
        return;
    sprite->setPosition(Float2{x, y});
    sprite->draw();
}
