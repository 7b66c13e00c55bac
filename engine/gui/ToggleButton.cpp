#include "engine/gui/ToggleButton.h"

#include "engine/render/Sprite.h"

#include <QPointer>

namespace {

const uint DisabledFrame = 4;

// The states as pairs: 0 and 2 plain, 1 and 3 under the pointer.
bool isHover(int state)
{
    return state == 1 || state == 3;
}

int withHover(int state)
{
    return state | 1;
}

int withoutHover(int state)
{
    return state & ~1;
}

} // namespace

ToggleButton::ToggleButton(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

void ToggleButton::setVisible(bool visible)
{
    Widget::setVisible(visible);
    sprite.setVisible(isVisible());
    // Only a hover state changes: a plain state keeps its frame (the disabled one, say).
    if (!visible && isHover(state))
        setState(withoutHover(state));
}

void ToggleButton::setEnabled(bool enabled)
{
    Widget::setEnabled(enabled);
    if (isEnabled())
        sprite.setFrame(uint(state));
    else if (sprite.hasFrame(DisabledFrame))
        sprite.setFrame(DisabledFrame);
}

void ToggleButton::render()
{
    sprite.draw();
}

void ToggleButton::update(float dt)
{
    sprite.update(dt);
}

void ToggleButton::mousePressEvent(QMouseEvent*)
{
    emit pressed(buttonId);
}

void ToggleButton::mouseReleaseEvent(QMouseEvent*)
{
    // On and off swap; the hover part stays.
    setState(state ^ 2);
    // A handler of toggled() may delete the button, or give it another id for released().
    QPointer<ToggleButton> self(this);
    emit toggled(isOn(), buttonId);
    if (self)
        emit released(buttonId);
}

void ToggleButton::mouseEnterEvent(QMouseEvent*)
{
    setState(withHover(state));
    emit entered(buttonId);
}

void ToggleButton::mouseExitEvent(QMouseEvent*)
{
    setState(withoutHover(state));
    emit exited(buttonId);
}

int ToggleButton::getButtonId() const
{
    return buttonId;
}

void ToggleButton::setButtonId(int id)
{
    buttonId = id;
}

int ToggleButton::getState() const
{
    return state;
}

Sprite* ToggleButton::getSprite() const
{
    return sprite.get();
}

void ToggleButton::setSprite(Sprite* newSprite)
{
    if (!sprite.replace(newSprite) || !newSprite)
        return;
    newSprite->setFrame(uint(state));
    newSprite->setVisible(isVisible());
    setSize(newSprite->getSize());
}

void ToggleButton::setState(int newState)
{
    if (newState > 3)
        return;
    state = newState;
    sprite.setFrame(uint(state));
}

bool ToggleButton::isOn() const
{
    return state >= 2;
}
