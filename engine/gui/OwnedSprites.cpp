#include "engine/gui/OwnedSprites.h"

#include "engine/render/Sprite.h"

OwnedSprites::OwnedSprites(int count)
    : sprites(count, nullptr)
{
}

OwnedSprites::~OwnedSprites()
{
    for (Sprite* sprite : sprites)
        delete sprite;
}

Sprite* OwnedSprites::at(int index) const
{
    return index >= 0 && index < sprites.size() ? sprites[index] : nullptr;
}

bool OwnedSprites::set(int index, Sprite* sprite, bool visible)
{
    if (index < 0 || index >= sprites.size() || sprites[index] == sprite)
        return false;
    delete sprites[index];
    sprites[index] = sprite;
    if (!sprite)
        return false;
    sprite->setVisible(visible);
    return true;
}

void OwnedSprites::setVisible(bool visible)
{
    for (Sprite* sprite : sprites)
        if (sprite)
            sprite->setVisible(visible);
}

void OwnedSprites::update(float dt)
{
    for (Sprite* sprite : sprites)
        if (sprite)
            sprite->update(dt);
}

bool OwnedSprites::allHaveArea() const
{
    for (const Sprite* sprite : sprites)
        if (!sprite || sprite->getWidth() <= 0 || sprite->getHeight() <= 0)
            return false;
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
