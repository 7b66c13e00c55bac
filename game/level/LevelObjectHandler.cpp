/*
 * Turns a widget id from a script into a clickable flag on the matching objects, whose own signals
 * then come back through the handler as one.
 */
#include "game/level/LevelObjectHandler.h"

#include "game/level/Blank.h"
#include "game/level/LevelObject.h"

LevelObjectHandler::LevelObjectHandler(const QList<LevelObject*>& list)
{
    for (LevelObject* object : list) {
        if (!object || dynamic_cast<Blank*>(object))
            continue;
        objects.append(object);
        connect(object, &LevelObject::clickabilityChanged, this,
                &LevelObjectHandler::objectClickabilityChanged);
    }
}

void LevelObjectHandler::makeClickable(QString id)
{
    setClickable(id, true);
}

void LevelObjectHandler::makeUnclickable(QString id)
{
    setClickable(id, false);
}

void LevelObjectHandler::setClickable(const QString& id, bool clickable)
{
    // The loop does not stop at the first match, since several objects may share an id; an unknown
    // id changes nothing.
    for (LevelObject* object : objects)
        if (object->getId() == id)
            object->setClickable(clickable);
}
