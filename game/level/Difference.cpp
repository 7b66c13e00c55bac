/*
 * Keeps a half's found flag and sprite frame in step, and reports presses while its pair is open.
 */
#include "game/level/Difference.h"

#include "engine/render/Sprite.h"

#include <QMouseEvent>

Difference::Difference(const QString& id, int layer, Widget* parent)
    : LevelObject(id, layer, parent)
{
}

bool Difference::isFound() const
{
    return found;
}

void Difference::setFound(bool value)
{
    found = value;
    if (Sprite* sprite = getSprite())
        sprite->setFrame(value ? 1 : 0);
}

Difference* Difference::getTwin() const
{
    return twin;
}

void Difference::setTwin(Difference* value)
{
    twin = value;
}

void Difference::mousePressEvent(QMouseEvent* e)
{
    // Without a twin the half's own flag decides; with one, a press still counts until both halves
    // are found.
    const bool pairOpen = !found || (twin && !twin->isFound());
    if (isClickable() && pairOpen)
        emit differencePressed(this);
    else
        e->ignore();
}
