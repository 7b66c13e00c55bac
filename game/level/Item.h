#pragma once

#include "game/level/LevelObject.h"

// A hidden item to find. A found item is no longer drawn and lets presses through.
class Item : public LevelObject
{
    Q_OBJECT

public:
    Item(const QString& id, int layer, Widget* parent);

    // The item category that the item counts towards.
    QString getCategoryId() const;
    void setCategoryId(const QString& categoryId);

    // Whether the item was found (for a take item: taken). Sets the flag only.
    bool isFound() const;
    void setFound(bool found);

    // Draws the item only while it is not found.
    void render() override;
    // Emits itemPressed while clickable and not found; otherwise lets the press through.
    void mousePressEvent(QMouseEvent* e) override;

signals:
    // The item was pressed while it could be found.
    void itemPressed(Item* item);

protected:
    // Whether a press may be reported: clickable and not found.
    bool canBePressed() const;

private:
    QString categoryId;
    bool found = false;
};
