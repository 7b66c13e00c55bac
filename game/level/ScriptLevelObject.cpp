/*
 * Passes a script's reads and writes of the clickable flag on to the wrapped object and keeps no
 * copy, so both share one state.
 */
#include "game/level/ScriptLevelObject.h"

#include "game/level/LevelObject.h"

ScriptLevelObject::ScriptLevelObject(QObject* object, Script* owner)
    : ScriptPanel(object, owner)
{
}

bool ScriptLevelObject::isClickable() const
{
    const auto* object = qobject_cast<LevelObject*>(getObject());
    return object && object->isClickable();
}

void ScriptLevelObject::setClickable(bool clickable)
{
    if (auto* object = qobject_cast<LevelObject*>(getObject()))
        object->setClickable(clickable);
}
