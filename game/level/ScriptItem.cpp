/*
 * Answers a script's found query by asking the wrapped item afresh on each read.
 */
#include "game/level/ScriptItem.h"

#include "game/level/Item.h"

ScriptItem::ScriptItem(QObject* item, Script* owner)
    : ScriptLevelObject(item, owner)
{
}

bool ScriptItem::isFound() const
{
    const auto* item = qobject_cast<Item*>(getObject());
    return item && item->isFound();
}
