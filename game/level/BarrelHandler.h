#pragma once

#include "game/level/PlaceItemPanels.h"

#include <QList>
#include <QObject>
#include <QString>

class Barrel;
class CursorManager;
class PlayerProfile;

// The barrels of a level: objects smashed by pressing them while the right use item is held.
// It records smashed barrels in the player's profile, keeps the use item on the cursor while
// other whole barrels still need it, and marks the use item as placed once the last of them
// is smashed.
class BarrelHandler : public QObject
{
    Q_OBJECT

public:
    // Takes over the level's barrels (not owned) and sets them up from the profile: a barrel
    // recorded as smashed shows smashed; one whose use item is taken and active is activated
    // (pressable, gear cursor, a glowing particle panel beside it); the others stay whole.
    BarrelHandler(const QString& levelId, PlayerProfile* profile, const QList<Barrel*>& barrels,
                  CursorManager* cursorManager);

    // Whether every barrel is smashed; true without barrels.
    bool allBarrelsSmashed() const;

public slots:
    // Smashes the barrel when its use item is held: "barrel_break", the profile's record, and
    // once no barrel of that use item is whole any more the use item leaves the cursor as
    // placed. With no or another use item held nothing happens.
    void barrelPressed(Barrel* barrel);
    // Activates every whole barrel of that use item.
    void useItemActivated(QString useItemId);

signals:
    // The barrel was smashed.
    void barrelSmashed(Barrel* barrel);

private:
    // Makes the barrel pressable with the gear cursor and its particle panel; nothing for a
    // barrel that is active already.
    void activate(Barrel* barrel);
    // Whether a barrel of that use item is still whole.
    bool hasWholeBarrel(const QString& useItemId) const;

    QString levelId;
    PlayerProfile* profile;
    QList<Barrel*> barrels;
    CursorManager* cursorManager;
    PlaceItemPanels panels;
};
