/*
 * Shows a pressable object through its sprite's alpha, with hovering taking precedence over the
 * glow: at glow 0.3 a hovered item gets 1, another 0.3. Enter and exit events keep the hover flag,
 * and updateHovered works it out anew from the pointer.
 */
#include "game/level/PopupItem.h"

#include "engine/gui/GUIManager.h"
#include "engine/render/Sprite.h"

#include <QMouseEvent>

PopupItem::PopupItem(const QString& id, int layer, Widget* parent)
    : LevelObject(id, layer, parent)
{
}

QString PopupItem::getBackgroundId() const
{
    return backgroundId;
}

void PopupItem::setBackgroundId(const QString& value)
{
    backgroundId = value;
}

bool PopupItem::isHovered() const
{
    return hovered;
}

void PopupItem::updateHovered()
{
    const Float2 pointer = GUIManager::getMousePosition();
    hovered = getAbsoluteBoundingRect().contains(QPointF(pointer.x, pointer.y));
}

void PopupItem::setGlow(float alpha)
{
    if (Sprite* sprite = getSprite())
        sprite->setAlpha(hovered ? 1.0f : alpha);
}

void PopupItem::setSprite(Sprite* sprite)
{
    LevelObject::setSprite(sprite);
    // A new sprite has its own alpha, so it is set at once: 0, or 1 while hovered.
    setGlow(0.0f);
}

void PopupItem::mousePressEvent(QMouseEvent* e)
{
    if (isClickable())
        emit popupItemPressed(this);
    else
        e->ignore();
}

void PopupItem::mouseEnterEvent(QMouseEvent*)
{
    hovered = true;
}

void PopupItem::mouseExitEvent(QMouseEvent*)
{
    hovered = false;
}
