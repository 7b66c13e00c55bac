#pragma once

#include <QList>
#include <QObject>
#include <QString>

class IngameGUI;
class ParticleLayer;
class PlayerProfile;
class TakeItem;

// Handles the take items of a level: an object is open while the player's profile has its use
// item not found, and a press takes it, which puts the use item into the inventory as taken
// but not yet usable. A taken object is disconnected, so it is never handled twice.
class TakeItemHandler : public QObject
{
    Q_OBJECT

public:
    // Takes the level's take items in the level's order: one whose use item is in state 0
    // (not found) is marked open, connected and counted with 1 in its category; any other
    // state, also 4 for a use item the profile does not record, marks it taken and counts it
    // with 0. Nothing is owned; gui and particleLayer may be null.
    TakeItemHandler(const QString& levelId, PlayerProfile* profile,
                    const QList<TakeItem*>& takeItems, IngameGUI* gui,
                    ParticleLayer* particleLayer);

    // Whether no take item's use item is still in state 0; true for a level without take
    // items.
    bool allItemsTaken() const;

public slots:
    // Takes the item: disconnects it, marks it found, sets its use item to state 1 (taken,
    // inactive), plays "object_found", counts its category down, emits itemTaken and starts
    // "list_item" at the item's centre.
    void takeItemPressed(TakeItem* item);

signals:
    // A take item was taken by a press.
    void itemTaken(TakeItem* takeItem);

private:
    QString levelId;
    PlayerProfile* profile;
    QList<TakeItem*> takeItems;
    IngameGUI* gui;
    ParticleLayer* particleLayer;
};
