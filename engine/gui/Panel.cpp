/*
 * Ties one owned sprite to a widget, so that visibility, drawing, animation and size go together.
 */
#include "engine/gui/Panel.h"

#include "engine/render/Sprite.h"

Panel::Panel(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

Panel::~Panel() = default;

void Panel::setVisible(bool visible)
{
    Widget::setVisible(visible);
    sprite.setVisible(isVisible());
}

void Panel::render()
{
    sprite.draw();
}

void Panel::update(float dt)
{
    sprite.update(dt);
    Widget::update(dt);
}

Sprite* Panel::getSprite() const
{
    return sprite.get();
}

void Panel::setSprite(Sprite* newSprite)
{
    // Null removes the old sprite but leaves the panel's size as it was.
    if (!sprite.replace(newSprite) || !newSprite)
        return;
    newSprite->setVisible(isVisible());
    setSize(newSprite->getSize());
}
