#pragma once

#include "game/level/LevelObject.h"

// A spot where a use item is placed. It is drawn only once the use item is there.
class PlaceItem : public LevelObject
{
    Q_OBJECT

public:
    PlaceItem(const QString& id, int layer, Widget* parent);

    // The use item that this spot needs.
    QString getUseItemId() const;
    void setUseItemId(const QString& useItemId);

    // Whether the use item was placed (for a barrel: whether it is smashed). Sets the flag
    // only.
    bool isPlaced() const;
    void setPlaced(bool placed);

    // Draws the object only once placed.
    void render() override;
    // Emits placeItemPressed while clickable and not placed; otherwise lets the press through.
    void mousePressEvent(QMouseEvent* e) override;

signals:
    // The spot was pressed while the use item could still be placed.
    void placeItemPressed(PlaceItem* item);

protected:
    // Whether a press may be reported: clickable and not placed.
    bool canBePressed() const;

private:
    QString useItemId;
    bool placed = false;
};
