/*
 * Holds the state that handlers read from a level object: whether it takes presses and its cursor
 * priority.
 */
#include "game/level/LevelObject.h"

LevelObject::LevelObject(const QString& id, int layer, Widget* parent)
    : Panel(id, layer, parent)
{
}

bool LevelObject::isClickable() const
{
    return clickable;
}

void LevelObject::setClickable(bool value)
{
    clickable = value;
    setSwallowEvents(value);
    // Emitted last, so a directly connected slot already reads the new flag.
    emit clickabilityChanged();
}

int LevelObject::getLayer() const
{
    return layer;
}

void LevelObject::setLayer(int value)
{
    layer = value;
}
