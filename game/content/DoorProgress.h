#pragma once

#include <QString>

// Whether one door of the game is open for a player. Door ids are global across levels.
// A plain record owned by its PlayerProfile.
struct DoorProgress
{
    // A door record with the given state.
    DoorProgress(const QString& doorId, bool open);

    QString doorId; // equals the key the profile files it under
    bool open;
};
