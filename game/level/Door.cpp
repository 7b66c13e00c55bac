/*
 * Keeps a door's open state, its hover state and its two sprites in step. The open state and the
 * glow values come in from outside, while presses and hovering go out as signals. The hovered flag
 * is written both by the mouse events and by a position test in each update, and setGlow reads it,
 * so the flag has to be current before the glow is set.
 */
#include "game/level/Door.h"

#include "engine/audio/SoundManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/Sprite.h"

#include <QMouseEvent>

Door::Door(const QString& id, int layer, Widget* parent)
    : LevelObject(id, layer, parent)
{
}

Door::~Door() = default;

bool Door::isOpen() const
{
    return open;
}

void Door::setOpen(bool value)
{
    open = value;
    if (Sprite* sprite = getSprite())
        sprite->setFrame(open ? 1 : 0);
    glow.setFrame(open ? 3 : 2);
}

QString Door::getExitLevelId() const
{
    return exitLevelId;
}

void Door::setExitLevelId(const QString& levelId)
{
    exitLevelId = levelId;
}

bool Door::isLevelCompleteRequirement() const
{
    return levelCompleteRequirement;
}

void Door::setLevelCompleteRequirement(bool required)
{
    levelCompleteRequirement = required;
}

bool Door::isHovered() const
{
    return hovered;
}

void Door::updateHovered()
{
    const Float2 pointer = GUIManager::getMousePosition();
    hovered = getAbsoluteBoundingRect().contains(QPointF(pointer.x, pointer.y));
    Widget* toolTip = getToolTip();
    if (!toolTip)
        return;
    // Only a change reaches the tool tip, since each update repeats this test.
    if (hovered && !toolTip->isActive())
        toolTip->setActive(true);
    else if (!hovered && toolTip->isActive())
        toolTip->setActive(false);
}

void Door::setGlow(float value)
{
    Sprite* sprite = glow.get();
    if (!sprite)
        return;
    // A hovered door ignores the pulse. Otherwise a value of 0.8 gives alpha 0.8 with full glow
    // and 0.2 without.
    if (hovered)
        sprite->setAlpha(1.0f);
    else
        sprite->setAlpha(fullGlow ? value : value * 0.25f);
}

void Door::setFullGlow()
{
    fullGlow = true;
}

bool Door::hasFullGlow() const
{
    return fullGlow;
}

Sprite* Door::getGlowSprite() const
{
    return glow.get();
}

void Door::setSprite(Sprite* sprite)
{
    LevelObject::setSprite(sprite);
    glow.replace(sprite ? new Sprite(sprite->getName()) : nullptr);
    glow.setVisible(true);
    glow.setFrame(open ? 3 : 2);
    // setGlow reads hovered, so the hover test runs first; a door that gets its sprite under the
    // pointer starts at alpha 1 rather than 0.
    updateHovered();
    setGlow(0.0f);
}

void Door::render()
{
    LevelObject::render();
    glow.draw();
}

void Door::update(float dt)
{
    updateHovered();
    if (Widget* toolTip = getToolTip())
        toolTip->setPosition(GUIManager::getMousePosition());
    Widget::update(dt);
}

void Door::mousePressEvent(QMouseEvent* e)
{
    if (open) {
        emit doorPressed(this);
        return;
    }
    SoundManager::playSoundEffect(QStringLiteral("locked_door"), 0.0f);
    e->ignore();
}

void Door::mouseEnterEvent(QMouseEvent*)
{
    hovered = true;
    emit mouseEnteredDoor(exitLevelId, open);
}

void Door::mouseExitEvent(QMouseEvent*)
{
    hovered = false;
    emit mouseExitedDoor(QString(), false);
}
