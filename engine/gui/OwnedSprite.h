#pragma once

#include <QtGlobal>

class Sprite;

// The one sprite that a sprite-drawn widget (panel, buttons) owns: deleted with the holder or
// when replaced, and drawn, animated and shown as the widget says. Every call does nothing
// while there is no sprite.
class OwnedSprite
{
public:
    OwnedSprite() = default;
    // Deletes the sprite.
    ~OwnedSprite();

    OwnedSprite(const OwnedSprite&) = delete;
    OwnedSprite& operator=(const OwnedSprite&) = delete;

    // The sprite, null when none.
    Sprite* get() const { return sprite; }

    // Takes sprite over (null allowed) and deletes the current one; false, with nothing done,
    // when sprite is the current one.
    bool replace(Sprite* sprite);

    // Shows or hides the sprite.
    void setVisible(bool visible);
    // Draws the sprite at the current transform.
    void draw() const;
    // Advances the sprite's animation by dt seconds.
    void update(float dt);
    // Shows frame n (ignored beyond the sprite's last frame).
    void setFrame(uint n);
    // Whether there is a sprite and it has frame n.
    bool hasFrame(uint n) const;

private:
    Sprite* sprite = nullptr;
};
