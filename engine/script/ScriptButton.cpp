/*
 * Passes an engine button's id signals on to scripts and gives them its sprite. The constructor
 * chains each signal of the button to the wrapper's signal of the same name, so a script connects
 * to the wrapper and not to the button itself.
 */
#include "engine/script/ScriptButton.h"

#include "engine/gui/Button.h"
#include "engine/render/Sprite.h"

ScriptButton::ScriptButton(QObject* object, Script* owner)
    : ScriptWidget(object, owner)
{
    auto* button = static_cast<Button*>(widget());
    if (!button)
        return;
    using IdSignal = void (Button::*)(int);
    using RelaySignal = void (ScriptButton::*)(int);
    connect(button, &Button::clicked, this, &ScriptButton::clicked);
    // The casts pick the overload that carries the id, for the button and the wrapper alike.
    connect(button, static_cast<IdSignal>(&Button::pressed), this,
            static_cast<RelaySignal>(&ScriptButton::pressed));
    connect(button, static_cast<IdSignal>(&Button::released), this,
            static_cast<RelaySignal>(&ScriptButton::released));
    connect(button, static_cast<IdSignal>(&Button::entered), this,
            static_cast<RelaySignal>(&ScriptButton::entered));
    connect(button, static_cast<IdSignal>(&Button::exited), this,
            static_cast<RelaySignal>(&ScriptButton::exited));
}

QScriptValue ScriptButton::getSprite() const
{
    auto* button = static_cast<Button*>(widget());
    return button ? wrap(button->getSprite()) : QScriptValue();
}
