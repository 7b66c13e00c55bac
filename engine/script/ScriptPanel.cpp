/*
 * Gives a script the panel's sprite as a wrapper value, or an invalid value without a panel.
 */
#include "engine/script/ScriptPanel.h"

#include "engine/gui/Panel.h"
#include "engine/render/Sprite.h"

ScriptPanel::ScriptPanel(QObject* panel, Script* owner)
    : ScriptWidget(panel, owner)
{
}

QScriptValue ScriptPanel::getSprite() const
{
    auto* panel = static_cast<Panel*>(widget());
    return panel ? wrap(panel->getSprite()) : QScriptValue();
}
