#pragma once

#include "engine/core/Vectors.h"

#include <QString>

class Sprite;

// A named custom mouse cursor: the cursor image, drawn at the pointer position plus an offset,
// and an optional attached sprite drawn under it at a further offset (the game attaches the
// picture of the item the player holds). The engine singleton owns registered cursors, updates
// the current one every tick in which time has passed and draws it after every widget.
//
// The cursor owns its sprite; the attached sprite stays its setter's, who must detach it
// before deleting it.
class Cursor
{
public:
    // A cursor without sprites, every offset and the fixed position (0, 0), following the
    // pointer.
    explicit Cursor(const QString& name);

    // Deletes the cursor sprite; the attached sprite is left alone.
    ~Cursor();

    // The name the engine finds the cursor by.
    QString name() const;

    // Takes the sprite over, deleting the previous one. Null, and the sprite the cursor holds
    // already, are ignored.
    void setSprite(Sprite* sprite);
    // The cursor sprite, or null.
    Sprite* sprite() const;

    // Added to the pointer position to give the image's top-left corner; a negative offset puts
    // the hot spot inside the image.
    void setOffset(const Float2& offset);
    void setOffset(float x, float y);
    Float2 offset() const;

    // A second sprite drawn with the cursor, under it; null detaches. When both exist, the
    // attached sprite takes the cursor sprite's visibility.
    void setAttachedSprite(Sprite* sprite);
    Sprite* attachedSprite() const;

    // Added to the cursor image's position to place the attached sprite.
    void setAttachedOffset(const Float2& offset);
    void setAttachedOffset(float x, float y);
    Float2 attachedOffset() const;

    // While set, the cursor stands at the fixed position whatever the pointer does.
    void setUseFixedPosition(bool use);
    void setFixedPosition(const Float2& position);

    // Shows or hides the cursor sprite and the attached sprite; nothing without a cursor
    // sprite.
    void setVisible(bool visible);

    // Shows frame n of the cursor sprite when there is one.
    void setFrame(uint frame);

    // Places both sprites at the pointer (or the fixed position) and advances their animations.
    void update(float deltaTime);

    // Draws the attached sprite, then the cursor sprite over it; hidden sprites draw nothing.
    void draw();

private:
    Q_DISABLE_COPY(Cursor)

    QString cursorName;
    Sprite* cursorSprite = nullptr;
    Float2 cursorOffset{0.0f, 0.0f};
    Sprite* attached = nullptr;
    Float2 attachedSpriteOffset{0.0f, 0.0f};
    bool useFixedPosition = false;
    Float2 fixedPosition{0.0f, 0.0f};
};
