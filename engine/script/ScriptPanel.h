#pragma once

#include "engine/script/ScriptWidget.h"

// A panel as scripts see it: a widget with its sprite.
class ScriptPanel : public ScriptWidget
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue sprite READ getSprite)

public:
    // A wrapper of panel (a Panel) owned by owner.
    ScriptPanel(QObject* panel, Script* owner);

    // The sprite's wrapper value; undefined when the panel has none.
    QScriptValue getSprite() const;
};

using ScriptPanelFactory = ScriptWrapperFactoryOf<ScriptPanel, ScriptWidgetFactory>;
