/*
 * Hands the tool tip to ScriptWidget, which does the work.
 */
#include "engine/script/ScriptToolTip.h"

ScriptToolTip::ScriptToolTip(QObject* toolTip, Script* owner)
    : ScriptWidget(toolTip, owner)
{
}
