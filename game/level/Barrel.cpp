/*
 * Keeps a barrel's placed flag and its sprite frame in step, and reports a press by signal without
 * smashing anything itself.
 */
#include "game/level/Barrel.h"

#include "engine/render/Sprite.h"

#include <QMouseEvent>

Barrel::Barrel(const QString& id, int layer, Widget* parent)
    : PlaceItem(id, layer, parent)
{
}

void Barrel::setSmashed(bool smashed)
{
    setPlaced(smashed);
    if (Sprite* sprite = getSprite())
        sprite->setFrame(smashed ? 1 : 0);
}

void Barrel::render()
{
    // Calls LevelObject directly, past PlaceItem, so that the placed flag does not decide whether
    // the barrel is drawn.
    LevelObject::render();
}

void Barrel::mousePressEvent(QMouseEvent* e)
{
    if (canBePressed())
        emit barrelPressed(this);
    else
        e->ignore();
}
