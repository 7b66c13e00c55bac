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
    return panel() ? toScriptColor(panel()->getRed()) : 0u;
}

void ScriptColorPanel::setRed(uint value)
{
    if (panel())
        panel()->setRed(fromScriptColor(value));
}

uint ScriptColorPanel::getGreen() const
{
    return panel() ? toScriptColor(panel()->getGreen()) : 0u;
}

void ScriptColorPanel::setGreen(uint value)
{
    if (panel())
        panel()->setGreen(fromScriptColor(value));
}

uint ScriptColorPanel::getBlue() const
{
    return panel() ? toScriptColor(panel()->getBlue()) : 0u;
}

void ScriptColorPanel::setBlue(uint value)
{
    if (panel())
        panel()->setBlue(fromScriptColor(value));
}

uint ScriptColorPanel::getAlpha() const
{
    return panel() ? toScriptColor(panel()->getAlpha()) : 0u;
}

void ScriptColorPanel::setAlpha(uint value)
{
    if (panel())
        panel()->setAlpha(fromScriptColor(value));
}
