#include "engine/gui/Button.h"

#include "engine/gui/GUIManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInfo.h"

#include <QPointer>

namespace {

const uint DisabledFrame = 3;

} // namespace

Button::Button(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

Button::~Button()
{
    delete sprite;
}

void Button::setVisible(bool visible)
{
    Widget::setVisible(visible);
    if (sprite)
        sprite->setVisible(isVisible());
}

void Button::setEnabled(bool enabled)
{
    Widget::setEnabled(enabled);
    if (!sprite)
        return;
    if (isEnabled())
        refreshHoverState();
    else if (spriteHasFrame(DisabledFrame))
        sprite->setFrame(DisabledFrame);
}

void Button::render()
{
    if (sprite)
        sprite->draw();
}

void Button::update(float dt)
{
    if (sprite)
        sprite->update(dt);
    if (isPositionDirty())
        refreshHoverState();
}

void Button::mousePressEvent(QMouseEvent*)
{
    setState(2);
    emit pressed(buttonId);
}

void Button::mouseReleaseEvent(QMouseEvent*)
{
    refreshHoverState();
    QPointer<Button> self(this);
    const int id = buttonId;
    emit released(id);
    if (self)
        emit clicked(id);
}

void Button::mouseEnterEvent(QMouseEvent*)
{
    setState(GUIManager::getMouseCaptureWidget() == this ? 2 : 1);
    emit entered(buttonId);
}

void Button::mouseExitEvent(QMouseEvent*)
{
    setState(0);
    emit exited(buttonId);
}

int Button::getButtonId() const
{
    return buttonId;
}

void Button::setButtonId(int id)
{
    buttonId = id;
}

Sprite* Button::getSprite() const
{
    return sprite;
}

void Button::setSprite(Sprite* newSprite)
{
    if (newSprite == sprite)
        return;
    delete sprite;
    sprite = newSprite;
    if (!sprite)
        return;
    const bool showDisabled = !isEnabled() && spriteHasFrame(DisabledFrame);
    sprite->setFrame(showDisabled ? DisabledFrame : uint(state));
    sprite->setVisible(isVisible());
    setSize(sprite->getSize());
}

int Button::getState() const
{
    return state;
}

void Button::setState(int newState)
{
    if (newState > 2)
        return;
    state = newState;
    if (sprite)
        sprite->setFrame(uint(state));
}

void Button::refreshHoverState()
{
    const Float2 pointer = GUIManager::getMousePosition();
    const bool over = getAbsoluteBoundingRect().contains(QPointF(pointer.x, pointer.y));
    setState(over ? 1 : 0);
}

bool Button::spriteHasFrame(uint n) const
{
    const SpriteInfo* info = sprite ? sprite->getSpriteInfo() : nullptr;
    return info && n < info->getNumFrames();
}
