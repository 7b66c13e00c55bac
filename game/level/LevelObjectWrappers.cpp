/*
 * Makes the factories that wrap level objects for scripts and offers them to the registry one by
 * one, keeping none itself.
 */
#include "game/level/LevelObjectWrappers.h"

#include "engine/script/ScriptWrapperRegistry.h"
#include "game/level/ScriptItem.h"
#include "game/level/ScriptLevelObject.h"

void registerLevelObjectWrappers()
{
    // The list holds bare pointers and frees nothing when it goes out of scope, so each factory
    // must end up registered or deleted below.
    const std::initializer_list<ScriptWrapperFactory*> factories = {
        new ScriptLevelObjectFactory(QStringLiteral("LevelObject")),
        new ScriptLevelObjectFactory(QStringLiteral("Blank")),
        new ScriptLevelObjectFactory(QStringLiteral("Difference")),
        new ScriptLevelObjectFactory(QStringLiteral("Door")),
        new ScriptItemFactory(QStringLiteral("Item")),
        new ScriptLevelObjectFactory(QStringLiteral("TakeItem")),
        new ScriptLevelObjectFactory(QStringLiteral("PlaceItem")),
        new ScriptLevelObjectFactory(QStringLiteral("PopupItem")),
        new ScriptLevelObjectFactory(QStringLiteral("Barrel")),
    };
    // A false result leaves the factory owned here.
    for (ScriptWrapperFactory* factory : factories)
        if (!ScriptWrapperRegistry::registerFactory(factory))
            delete factory;
}
