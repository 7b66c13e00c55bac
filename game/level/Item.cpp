/*
 * Keeps a found flag that decides both drawing and pressing, while recording the find is left to
 * whoever receives itemPressed.
 */
#include "game/level/Item.h"

#include <QMouseEvent>

Item::Item(const QString& id, int layer, Widget* parent)
    : LevelObject(id, layer, parent)
{
}

QString Item::getCategoryId() const
{
    return categoryId;
}

void Item::setCategoryId(const QString& value)
{
    categoryId = value;
}

bool Item::isFound() const
{
    return found;
}

void Item::setFound(bool value)
{
    found = value;
}

void Item::render()
{
    if (!found)
        LevelObject::render();
}

void Item::mousePressEvent(QMouseEvent* e)
{
    // An ignored mouse event passes on to the parent widget under Qt's usual delivery.
    if (canBePressed())
        emit itemPressed(this);
    else
        e->ignore();
}

bool Item::canBePressed() const
{
    return isClickable() && !found;
}
