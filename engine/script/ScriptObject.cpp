/*
 * Keeps the owner's tables in step with two lifetimes, that of the engine object and that of the
 * wrapper.
 */
#include "engine/script/ScriptObject.h"

#include "engine/script/Script.h"

ScriptObject::ScriptObject(QObject* object, Script* script)
    : QObject(nullptr)
    , owner(script)
    , object(object)
{
    if (object)
        connect(object, &QObject::destroyed, this, &ScriptObject::objectDestroyed);
}

ScriptObject::~ScriptObject()
{
    if (owner)
        owner->removeWrapper(this);
}

QObject* ScriptObject::getObject() const
{
    return object.data();
}

Script* ScriptObject::getOwner() const
{
    return owner;
}

void ScriptObject::objectDestroyed(QObject* destroyedObject)
{
    // The QPointer is already null when destroyed() is emitted, so the address must come from the
    // signal.
    if (owner)
        owner->forgetObject(destroyedObject, this);
}
