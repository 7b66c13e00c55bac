#include "engine/script/ScriptColorPanel.h"

#include "engine/gui/ColorPanel.h"
#include "engine/script/ScriptColor.h"

ScriptColorPanel::ScriptColorPanel(QObject* panel, Script* owner)
    : ScriptWidget(panel, owner)
{
}

ColorPanel* ScriptColorPanel::panel() const
{
    return static_cast<ColorPanel*>(widget());
}

uint ScriptColorPanel::getRed() const
{
    return readScriptColor<ColorPanel>(panel(), &ColorPanel::getRed);
}

void ScriptColorPanel::setRed(uint value)
{
    writeScriptColor<ColorPanel>(panel(), &ColorPanel::setRed, value);
}

uint ScriptColorPanel::getGreen() const
{
    return readScriptColor<ColorPanel>(panel(), &ColorPanel::getGreen);
}

void ScriptColorPanel::setGreen(uint value)
{
    writeScriptColor<ColorPanel>(panel(), &ColorPanel::setGreen, value);
}

uint ScriptColorPanel::getBlue() const
{
    return readScriptColor<ColorPanel>(panel(), &ColorPanel::getBlue);
}

void ScriptColorPanel::setBlue(uint value)
{
    writeScriptColor<ColorPanel>(panel(), &ColorPanel::setBlue, value);
}

uint ScriptColorPanel::getAlpha() const
{
    return readScriptColor<ColorPanel>(panel(), &ColorPanel::getAlpha);
}

void ScriptColorPanel::setAlpha(uint value)
{
    writeScriptColor<ColorPanel>(panel(), &ColorPanel::setAlpha, value);
}
