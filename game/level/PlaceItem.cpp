/*
 * Keeps one placed flag that works in opposite directions: drawing needs it set, reporting a press
 * needs it clear. Changing the flag emits no signal, so the caller updates the profile, cursor and
 * panel itself.
 */
#include "game/level/PlaceItem.h"

#include <QMouseEvent>

PlaceItem::PlaceItem(const QString& id, int layer, Widget* parent)
    : LevelObject(id, layer, parent)
{
}

QString PlaceItem::getUseItemId() const
{
    return useItemId;
}

void PlaceItem::setUseItemId(const QString& value)
{
    useItemId = value;
}

bool PlaceItem::isPlaced() const
{
    return placed;
}

void PlaceItem::setPlaced(bool value)
{
    placed = value;
}

void PlaceItem::render()
{
    if (placed)
        LevelObject::render();
}

void PlaceItem::mousePressEvent(QMouseEvent* e)
{
    if (canBePressed())
        emit placeItemPressed(this);
    else
        e->ignore();
}

bool PlaceItem::canBePressed() const
{
    return isClickable() && !placed;
}
