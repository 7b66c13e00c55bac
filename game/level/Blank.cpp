/*
 * Hands id, layer and parent to LevelObject and adds no behaviour.
 */
#include "game/level/Blank.h"

Blank::Blank(const QString& id, int layer, Widget* parent)
    : LevelObject(id, layer, parent)
{
}
