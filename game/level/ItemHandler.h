#pragma once

#include <QList>
#include <QObject>
#include <QString>

class IngameGUI;
class Item;
class ParticleLayer;
class PlayerProfile;

// Handles the hidden items of a level: restores which were found from the player's profile,
// fills the interface's category counts, and turns a press on an open item into a find that is
// recorded, counted down, announced and shown with an effect. A found item is disconnected, so
// it is never handled twice.
class ItemHandler : public QObject
{
    Q_OBJECT

public:
    // Takes the level's items in the level's order: an item the profile records as found is
    // marked found and counted with 0 in its category; every other item is marked open,
    // connected and counted with 1. Nothing is owned; gui and particleLayer may be null.
    ItemHandler(const QString& levelId, PlayerProfile* profile, const QList<Item*>& items,
                IngameGUI* gui, ParticleLayer* particleLayer);

    // Whether every item is found; true for a level without items.
    bool allItemsFound() const;

public slots:
    // Finds the item: disconnects it, marks it found, records it in the profile, plays
    // "object_found", counts its category down, emits itemFound and starts "find_item" at
    // the item's centre.
    void itemPressed(Item* item);

signals:
    // An item was found by a press.
    void itemFound(Item* item);

private:
    QString levelId;
    PlayerProfile* profile;
    QList<Item*> items;
    IngameGUI* gui;
    ParticleLayer* particleLayer;
};
