/*
 * Turns a mouse press into a signal that carries the item; the press itself changes no state, so
 * whoever is connected does the taking.
 */
#include "game/level/TakeItem.h"

#include <QMouseEvent>

TakeItem::TakeItem(const QString& id, int layer, Widget* parent)
    : Item(id, layer, parent)
{
}

QString TakeItem::getUseItemId() const
{
    return useItemId;
}

void TakeItem::setUseItemId(const QString& value)
{
    useItemId = value;
}

void TakeItem::mousePressEvent(QMouseEvent* e)
{
    if (canBePressed())
        emit takeItemPressed(this);
    else
        e->ignore();
}
