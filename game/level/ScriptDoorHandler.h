#pragma once

#include "engine/script/ScriptObject.h"

#include <QString>

class DoorHandler;
class PlayerProfile;

// The level's door handler as story scripts see it (the global "DoorHandler"): a script opens a
// door by its id. The opening is written to the player's profile before the door opens, as for
// a script's open-door result, so the door stays open on the next entry.
class ScriptDoorHandler : public ScriptObject
{
    Q_OBJECT

public:
    // A wrapper of doorHandler owned by script; profile records the opened doors (either may
    // be null).
    ScriptDoorHandler(DoorHandler* doorHandler, PlayerProfile* profile, Script* script);

    // Records the door of the id as open, then opens it in the scene.
    Q_INVOKABLE void doorOpened(QString id);

private:
    PlayerProfile* profile;
};
