#pragma once

#include "engine/gui/ColorPanel.h"
#include "engine/script/ScriptColorChannels.h"
#include "engine/script/ScriptWidget.h"

// A colour panel as scripts see it: its colour components as 0-255.
class ScriptColorPanel : public ScriptWidget, public ScriptColorChannels<ColorPanel>
{
    Q_OBJECT
    Q_PROPERTY(uint red READ getRed WRITE setRed)
    Q_PROPERTY(uint green READ getGreen WRITE setGreen)
    Q_PROPERTY(uint blue READ getBlue WRITE setBlue)
    Q_PROPERTY(uint alpha READ getAlpha WRITE setAlpha)

public:
    // A wrapper of panel (a ColorPanel) owned by owner.
    ScriptColorPanel(QObject* panel, Script* owner);

private:
    ColorPanel* colorTarget() const override;
};

using ScriptColorPanelFactory = ScriptWrapperFactoryOf<ScriptColorPanel, ScriptWidgetFactory>;
