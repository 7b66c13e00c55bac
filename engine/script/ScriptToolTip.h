#pragma once

#include "engine/script/ScriptWidget.h"

// A tool tip as scripts see it: everything of a widget, nothing more.
class ScriptToolTip : public ScriptWidget
{
    Q_OBJECT

public:
    // A wrapper of toolTip (a ToolTip) owned by owner.
    ScriptToolTip(QObject* toolTip, Script* owner);
};

using ScriptToolTipFactory = ScriptWrapperFactoryOf<ScriptToolTip, ScriptWidgetFactory>;
