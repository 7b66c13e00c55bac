#pragma once

#include "engine/script/ScriptWidget.h"

class ColorPanel;

// A colour panel as scripts see it: its colour components as 0-255.
class ScriptColorPanel : public ScriptWidget
{
    Q_OBJECT
    Q_PROPERTY(uint red READ getRed WRITE setRed)
    Q_PROPERTY(uint green READ getGreen WRITE setGreen)
    Q_PROPERTY(uint blue READ getBlue WRITE setBlue)
    Q_PROPERTY(uint alpha READ getAlpha WRITE setAlpha)

public:
    // A wrapper of panel (a ColorPanel) owned by owner.
    ScriptColorPanel(QObject* panel, Script* owner);

    uint getRed() const;
    void setRed(uint value);
    uint getGreen() const;
    void setGreen(uint value);
    uint getBlue() const;
    void setBlue(uint value);
    uint getAlpha() const;
    void setAlpha(uint value);

private:
    ColorPanel* panel() const;
};

using ScriptColorPanelFactory = ScriptWrapperFactoryOf<ScriptColorPanel, ScriptWidgetFactory>;
