#pragma once

#include "engine/gui/OwnedSprite.h"

#include <vector>

class Sprite;

// A fixed number of sprite pieces that a widget owns: each slot holds one sprite or none, and
// the sprites are shown, hidden, animated and deleted together. Widgets built from sprite
// pieces keep theirs here.
class OwnedSprites
{
public:
    // count empty pieces.
    explicit OwnedSprites(int count);


    OwnedSprites(const OwnedSprites&) = delete;
    OwnedSprites& operator=(const OwnedSprites&) = delete;

    // The sprite in slot index; null for an empty slot or an index out of range.
    Sprite* at(int index) const;

    // Puts sprite (null allowed) into slot index, deleting the one there, and gives it the
    // visibility. Nothing when it is the sprite already there or index is out of range. True
    // when a sprite was taken over.
    bool set(int index, Sprite* sprite, bool visible);

    // Shows or hides every sprite.
    void setVisible(bool visible);

    // Advances every sprite's animation.
    void update(float dt);

    // True when every slot holds a sprite that draws something: its description exists and
    // its image is at least one pixel wide and high.
    bool allHaveArea() const;

    // Draws the sprite of slot index at (x, y) of the widget's local coordinates; nothing for
    // an empty slot.
    void drawAt(int index, float x, float y) const;

private:
    // Sized once, so that the non-movable holders never move.
    std::vector<OwnedSprite> pieces;
};
