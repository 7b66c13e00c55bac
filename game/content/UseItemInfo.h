#pragma once

#include <QString>

// A use item: its id, the sprites of its inventory slot before and after it is taken, the
// string id of the slot's tool tip, and the sprite shown with the cursor while it is held,
// which the use-item scan takes from the scene object that consumes it.
class UseItemInfo
{
public:
    // A use item whose cursor sprite is empty.
    UseItemInfo(const QString& id, const QString& notFoundGuiSprite,
                const QString& takenGuiSprite, const QString& toolTipString);

    // The use-item id that take items, place items and barrels name.
    QString id() const;
    // The inventory slot's sprite while the item is not taken.
    QString notFoundGuiSprite() const;
    // The inventory slot's sprite once the item is taken.
    QString takenGuiSprite() const;
    // The string id of the inventory slot's tool tip.
    QString toolTipString() const;
    // The cursor sprite while the item is held; empty until the scan sets it.
    QString sprite() const;

    // Sets the cursor sprite; used by the use-item scan only.
    void setSprite(const QString& sprite);

private:
    QString useItemId;
    QString notFoundSprite;
    QString takenSprite;
    QString toolTip;
    QString cursorSprite;
};
