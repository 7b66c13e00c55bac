/*
 * Passes a script's door opening to the profile and then to the door handler; a null profile or
 * handler skips only its own step.
 */
#include "game/level/ScriptDoorHandler.h"

#include "game/content/PlayerProfile.h"
#include "game/level/DoorHandler.h"

ScriptDoorHandler::ScriptDoorHandler(DoorHandler* doorHandler, PlayerProfile* profile, Script* script)
    : ScriptObject(doorHandler, script)
    , profile(profile)
{
}

void ScriptDoorHandler::doorOpened(QString id)
{
    if (profile)
        profile->setDoorOpen(id, true);
    if (auto* doorHandler = qobject_cast<DoorHandler*>(getObject()))
        doorHandler->doorOpened(id);
}
