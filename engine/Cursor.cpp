/*
 * Keeps a cursor image and an optional attached sprite moving as one. The setters for offsets and
 * the fixed position only store values; update turns them into sprite positions, and draw paints
 * the sprites where the last update put them.
 */
#include "engine/Cursor.h"

#include "engine/gui/GUIManager.h"
#include "engine/render/Sprite.h"

namespace {

Float2 sum(const Float2& a, const Float2& b)
{
    return Float2{a.x + b.x, a.y + b.y};
}

void place(Sprite* sprite, const Float2& position, float deltaTime)
{
    sprite->setPosition(position);
    sprite->update(deltaTime);
}

} // namespace

Cursor::Cursor(const QString& name)
    : cursorName(name)
{
}

Cursor::~Cursor()
{
    delete cursorSprite;
}

QString Cursor::name() const
{
    return cursorName;
}

void Cursor::setSprite(Sprite* sprite)
{
    // Deleting the sprite held and keeping it would leave the cursor drawing freed memory.
    if (!sprite || sprite == cursorSprite)
        return;
    delete cursorSprite;
    // The new sprite keeps its own visibility and frame, and is placed by the next update.
    cursorSprite = sprite;
}

Sprite* Cursor::sprite() const
{
    return cursorSprite;
}

void Cursor::setOffset(const Float2& offset)
{
    cursorOffset = offset;
}

void Cursor::setOffset(float x, float y)
{
    setOffset(Float2{x, y});
}

Float2 Cursor::offset() const
{
    return cursorOffset;
}

void Cursor::setAttachedSprite(Sprite* sprite)
{
    attached = sprite;
    // Without a cursor sprite there is no visibility to copy, so the attached sprite keeps its
    // own.
    if (attached && cursorSprite)
        attached->setVisible(cursorSprite->isVisible());
}

Sprite* Cursor::attachedSprite() const
{
    return attached;
}

void Cursor::setAttachedOffset(const Float2& offset)
{
    attachedSpriteOffset = offset;
}

void Cursor::setAttachedOffset(float x, float y)
{
    setAttachedOffset(Float2{x, y});
}

Float2 Cursor::attachedOffset() const
{
    return attachedSpriteOffset;
}

void Cursor::setUseFixedPosition(bool use)
{
    useFixedPosition = use;
}

void Cursor::setFixedPosition(const Float2& position)
{
    fixedPosition = position;
}

void Cursor::setVisible(bool visible)
{
    if (!cursorSprite)
        return;
    cursorSprite->setVisible(visible);
    if (attached)
        attached->setVisible(visible);
}

void Cursor::setFrame(uint frame)
{
    if (cursorSprite)
        cursorSprite->setFrame(frame);
}

void Cursor::update(float deltaTime)
{
    const Float2 pointer = useFixedPosition ? fixedPosition : GUIManager::getMousePosition();
    // With the pointer at (100, 80), a cursor offset of (-4, -2) and an attached offset of (10,
    // 12), the image goes to (96, 78) and the attached sprite to (106, 90).
    const Float2 imagePosition = sum(pointer, cursorOffset);
    if (cursorSprite)
        place(cursorSprite, imagePosition, deltaTime);
    // The attached sprite is placed from the computed position, not from the cursor sprite, so it
    // follows the pointer even when there is no cursor sprite.
    if (attached)
        place(attached, sum(imagePosition, attachedSpriteOffset), deltaTime);
}

void Cursor::draw()
{
    if (attached)
        attached->draw();
    if (cursorSprite)
        cursorSprite->draw();
}
