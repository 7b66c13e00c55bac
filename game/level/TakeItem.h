#pragma once

#include "game/level/Item.h"

// An item that gives the player a use item when taken. Found means taken.
class TakeItem : public Item
{
    Q_OBJECT

public:
    TakeItem(const QString& id, int layer, Widget* parent);

    // The use item that taking this object gives.
    QString getUseItemId() const;
    void setUseItemId(const QString& useItemId);

    // Emits takeItemPressed while clickable and not yet taken; otherwise lets the press
    // through.
    void mousePressEvent(QMouseEvent* e) override;

signals:
    // The take item was pressed while it could be taken.
    void takeItemPressed(TakeItem* item);

private:
    QString useItemId;
};
