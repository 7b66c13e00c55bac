#pragma once

#include "game/level/GlowPulse.h"

#include <QList>
#include <QObject>
#include <QString>

class CursorManager;
class Door;
class PlayerProfile;

// The doors of a level. It sets each door open or locked from the player's profile, registers
// it with the cursor manager (move cursor or its locked variant), relays the doors' hover
// signals, opens doors on request of the story scripts, asks the game for the exit level when
// an open door is pressed, and drives the pulsing glow of every door.
class DoorHandler : public QObject
{
    Q_OBJECT

public:
    // Takes over the level's doors (not owned) and sets them up from the profile. A door
    // without a record in the profile stays locked. A door without an exit level, or whose exit
    // the content database does not know, is reported as a content error that names its widget
    // file, its id and its exit.
    DoorHandler(PlayerProfile* profile, const QList<Door*>& doors, CursorManager* cursorManager);

    // Advances the glow pulse and gives its value to every door.
    void update(float deltaTime);
    // False as soon as one door that the level needs open is locked; true otherwise, also
    // without doors.
    bool allDoorsOpen() const;

public slots:
    // Requests the door's exit level and plays "walking_through_door". A door without an exit
    // level, or whose exit the content database does not know, is ignored.
    void doorPressed(Door* door);
    // Opens the locked doors of that id: move cursor, pressable, "door_open". An open door, or
    // an id of no door, is left alone.
    void doorOpened(QString id);
    // The level is complete: every door glows at full strength from now on.
    void levelDone();

signals:
    // A door's hover signals, relayed unchanged.
    void mouseEnteredDoor(QString levelId, bool open);
    void mouseExitedDoor(QString levelId, bool open);

private:
    // Whether the profile records the door as open; false, with a log line, without a record.
    bool recordedOpen(const Door* door) const;
    // Connects the door's press to this handler.
    void connectPress(Door* door);
    // Whether the door leads to a level of the content database; logs when it does not.
    static bool hasKnownExit(const Door* door);
    static void reportUnknownExit(const Door* door);

    PlayerProfile* profile;
    CursorManager* cursorManager;
    QList<Door*> doors;
    GlowPulse pulse;
};
