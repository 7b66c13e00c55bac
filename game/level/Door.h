#pragma once

#include "engine/gui/OwnedSprite.h"
#include "game/level/LevelObject.h"

// An exit to another scene. Its own sprite shows the door locked (frame 0) or open (frame 1);
// a second sprite of the same description is drawn over it as a glow (frame 2 for a locked
// door, 3 for an open one), whose alpha follows the pointer and the handler's pulse. A locked
// door answers a press with the sound "locked_door".
class Door : public LevelObject
{
    Q_OBJECT

public:
    Door(const QString& id, int layer, Widget* parent);
    // Deletes the glow sprite with the door.
    ~Door() override;

    // Whether the door is open. setOpen also shows the matching frames of both sprites.
    bool isOpen() const;
    void setOpen(bool open);

    // The level that the door leads to.
    QString getExitLevelId() const;
    void setExitLevelId(const QString& levelId);

    // Whether the door must be open for the scene to be complete (true unless a file says
    // otherwise).
    bool isLevelCompleteRequirement() const;
    void setLevelCompleteRequirement(bool required);

    // Whether the pointer is over the door.
    bool isHovered() const;
    // Sets hovered from the GUI manager's last pointer position and shows the tool tip while
    // hovered, hides it otherwise.
    void updateHovered();
    // The glow sprite's alpha: 1 while hovered, else value once full glow is set, else a
    // quarter of value; its colour stays.
    void setGlow(float value);
    // Makes the glow pulse at full strength from now on (the scene is complete).
    void setFullGlow();
    // Whether full glow is set.
    bool hasFullGlow() const;
    // The glow sprite, null before the door has a sprite.
    Sprite* getGlowSprite() const;

    // The panel's sprite (its frame left as it is), then a new glow sprite of the same
    // description, visible, in frame 3 when open, else 2, then the hover test and no glow.
    void setSprite(Sprite* sprite) override;
    // The door's sprite, then its glow.
    void render() override;
    // The hover test, then the tool tip follows the pointer. The sprite does not animate.
    void update(float dt) override;
    // Emits doorPressed while open, whether clickable or not; a locked door plays
    // "locked_door" and lets the press through.
    void mousePressEvent(QMouseEvent* e) override;
    // Sets hovered and emits mouseEnteredDoor; the event stays as it was.
    void mouseEnterEvent(QMouseEvent* e) override;
    // Clears hovered and emits mouseExitedDoor("", false); the event stays as it was.
    void mouseExitEvent(QMouseEvent* e) override;

signals:
    // The open door was pressed.
    void doorPressed(Door* door);
    // The pointer came over the door, which leads to levelId and is open or not.
    void mouseEnteredDoor(QString levelId, bool open);
    // The pointer left the door; always an empty id and false.
    void mouseExitedDoor(QString levelId, bool open);

private:
    OwnedSprite glow;
    QString exitLevelId;
    bool open = false;
    bool levelCompleteRequirement = true;
    bool hovered = false;
    bool fullGlow = false;
};
