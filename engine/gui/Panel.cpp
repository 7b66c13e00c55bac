#include "engine/gui/Panel.h"

#include "engine/render/Sprite.h"

Panel::Panel(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

Panel::~Panel()
{
    delete sprite;
}

void Panel::setVisible(bool visible)
{
    Widget::setVisible(visible);
    if (sprite)
        sprite->setVisible(isVisible());
}

void Panel::render()
{
    if (sprite)
        sprite->draw();
}

void Panel::update(float dt)
{
    if (sprite)
        sprite->update(dt);
    Widget::update(dt);
}

Sprite* Panel::getSprite() const
{
    return sprite;
}

void Panel::setSprite(Sprite* newSprite)
{
    if (newSprite == sprite)
        return;
    delete sprite;
    sprite = newSprite;
    if (!sprite)
        return;
    sprite->setVisible(isVisible());
    setSize(Float2{float(sprite->getWidth()), float(sprite->getHeight())});
}
