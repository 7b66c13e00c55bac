#pragma once

#include <QHash>
#include <QString>

// One player's progress in one level: which hidden items, differences and barrels are done
// (each keyed by the scene object's widget id), the play time and two flags. A plain record
// owned by its PlayerProfile.
struct LevelProgress
{
    // A level with no objects recorded, no play time and both flags false.
    explicit LevelProgress(const QString& levelId);

    QString levelId;                    // equals the key the profile files it under
    QHash<QString, bool> itemsFound;       // hidden item id -> found
    QHash<QString, bool> differencesFound; // difference id -> found
    QHash<QString, bool> barrelsSmashed;   // barrel id -> smashed
    float playTime = 0.0f;              // seconds; kept from the player file and written back
    bool completeParticlePlayed = false; // the level-complete effect has played
    bool entered = false;               // the player has entered the level
};
