#pragma once

#include "game/level/PlaceItemPanels.h"

#include <QList>
#include <QObject>
#include <QString>

class CursorManager;
class ParticleLayer;
class PlaceItem;
class PlayerProfile;

// The place items of a level: spots where a use item is applied. A place item waits until its
// use item becomes usable, is then active (pressable, gear cursor, a glowing particle panel
// beside it) and is placed by pressing it while that use item is held.
class PlaceItemHandler : public QObject
{
    Q_OBJECT

public:
    // Takes over the level's place items (not owned) and sets them up from the use items'
    // states in the profile: not found or taken but inactive wait, taken and active activate,
    // placed (or not recorded) show as placed. The particle layer (not owned) may be null: the
    // effects are then skipped.
    PlaceItemHandler(const QString& levelId, PlayerProfile* profile,
                     const QList<PlaceItem*>& placeItems, CursorManager* cursorManager,
                     ParticleLayer* particleLayer);

    // Whether the use item of every place item is placed; true without place items.
    bool allItemsPlaced() const;

public slots:
    // Places the use item when it is the one held: the object shows, the profile records it
    // placed, "object_placed" plays, the use item leaves the cursor, the particle panel goes and
    // the effect "place_item" plays at the object's centre. With no or another use item held
    // nothing happens.
    void placeItemPressed(PlaceItem* placeItem);
    // Activates the first place item, in list order, of that use item.
    void useItemActivated(QString useItemId);

signals:
    // The use item was placed at the place item.
    void itemPlaced(PlaceItem* placeItem);

private:
    // Makes the place item pressable with the gear cursor and its particle panel; nothing for a
    // place item that is active already.
    void activate(PlaceItem* placeItem);

    QString levelId;
    PlayerProfile* profile;
    QList<PlaceItem*> placeItems;
    CursorManager* cursorManager;
    PlaceItemPanels panels;
    ParticleLayer* particleLayer;
};
