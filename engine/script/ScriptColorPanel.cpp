/*
 * Gives the inherited colour calls the panel they read and write.
 */
#include "engine/script/ScriptColorPanel.h"

ScriptColorPanel::ScriptColorPanel(QObject* panel, Script* owner)
    : ScriptWidget(panel, owner)
{
}

ColorPanel* ScriptColorPanel::colorTarget() const
{
    return static_cast<ColorPanel*>(widget());
}
