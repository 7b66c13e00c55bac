/*
 * Turns mouse events and the pointer position into a state number that is also the sprite's frame
 * index, and signals each event with the button id. The disabled frame is laid over the sprite
 * without changing the state, so enabling works the state out afresh from the pointer.
 */
#include "engine/gui/Button.h"

#include "engine/gui/GUIManager.h"
#include "engine/render/Sprite.h"

#include <QPointer>

namespace {

const uint DisabledFrame = 3;

} // namespace

Button::Button(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

void Button::setVisible(bool visible)
{
    Widget::setVisible(visible);
    // Must follow the base call, as isVisible() is read back instead of passing the argument on.
    sprite.setVisible(isVisible());
}

void Button::setEnabled(bool enabled)
{
    Widget::setEnabled(enabled);
    if (!sprite.get())
        return;
    if (isEnabled())
        refreshHoverState();
    else if (sprite.hasFrame(DisabledFrame))
        sprite.setFrame(DisabledFrame);
}

void Button::render()
{
    sprite.draw();
}

void Button::update(float dt)
{
    sprite.update(dt);
    // A move can bring the button under a resting pointer, or away from it, without a mouse event.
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
    // Must precede the signals, after which the button may be gone.
    refreshHoverState();
    // A handler of released() may delete the button, or give it another id for clicked().
    QPointer<Button> self(this);
    emit released(buttonId);
    if (self)
        emit clicked(buttonId);
}

void Button::mouseEnterEvent(QMouseEvent*)
{
    // Coming back with the capture still held shows 2 again; a plain entry shows 1.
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
    return sprite.get();
}

void Button::setSprite(Sprite* newSprite)
{
    // A null sprite ends here, after the swap, so the button keeps its last size.
    if (!sprite.replace(newSprite) || !newSprite)
        return;
    const bool showDisabled = !isEnabled() && sprite.hasFrame(DisabledFrame);
    sprite.setFrame(showDisabled ? DisabledFrame : uint(state));
    newSprite->setVisible(isVisible());
    setSize(newSprite->getSize());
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
    sprite.setFrame(uint(state));
}

void Button::refreshHoverState()
{
    const Float2 pointer = GUIManager::getMousePosition();
    const bool over = getAbsoluteBoundingRect().contains(QPointF(pointer.x, pointer.y));
    setState(over ? 1 : 0);
}
