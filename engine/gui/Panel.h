#pragma once

#include "engine/gui/OwnedSprite.h"
#include "engine/gui/Widget.h"

class Sprite;

// A widget that shows one sprite, which it owns. The sprite draws at its own position inside
// the panel's local coordinates, animates with the panel's update and is visible with the
// panel.
class Panel : public Widget
{
    Q_OBJECT

public:
    // A panel without a sprite.
    Panel(const QString& id, int layer, Widget* parent);

    // Deletes the sprite.
    ~Panel() override;

    // Also shows or hides the sprite.
    void setVisible(bool visible) override;

    // Draws the sprite, when there is one.
    void render() override;

    // Advances the sprite's animation, then the widget's own update.
    void update(float dt) override;

    // The sprite, null when none.
    virtual Sprite* getSprite() const;

    // Takes the sprite over (null allowed) and deletes the previous one; a sprite gets the
    // panel's visibility and gives the panel its size. Nothing when it is the current one.
    virtual void setSprite(Sprite* sprite);

private:
    OwnedSprite sprite;
};
