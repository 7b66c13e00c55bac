/*
 * Forwards a script's request to the wrapped level, which is fetched anew on each call.
 */
#include "game/level/ScriptLevel.h"

#include "game/level/Level.h"

ScriptLevel::ScriptLevel(Level* level, Script* script)
    : ScriptObject(level, script)
{
}

void ScriptLevel::closePopupBackground()
{
    if (auto* level = qobject_cast<Level*>(getObject()))
        level->closePopupBackground();
}
