#pragma once

#include "engine/script/ScriptWidget.h"

// A button as scripts see it: a widget whose signals with the button id are relayed as well
// (a script names the overload it connects to: button['pressed(int)']), and its sprite.
class ScriptButton : public ScriptWidget
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue sprite READ getSprite)

public:
    // A wrapper of button (a Button) owned by owner; relays the button's signals.
    ScriptButton(QObject* button, Script* owner);

    // The sprite's wrapper value; undefined when the button has none.
    QScriptValue getSprite() const;

signals:
    void clicked(int id);
    void pressed(int id);
    void released(int id);
    void entered(int id);
    void exited(int id);
};

using ScriptButtonFactory = ScriptWrapperFactoryOf<ScriptButton, ScriptWidgetFactory>;
