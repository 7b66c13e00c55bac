#pragma once

#include "engine/gui/OwnedSprites.h"
#include "engine/gui/Widget.h"

class Sprite;

// Shows a fraction from 0 to 1 as one frame of a sprite: the frames of its description are the
// steps of the bar, the first at 0 and the last at 1. The bar owns the sprite and takes its
// size; the sprite's own animation keeps running, so a progress sprite's frames have no delay.
class SpriteProgressBar : public Widget
{
    Q_OBJECT

public:
    // A bar without a sprite at progress 0.
    SpriteProgressBar(const QString& id, int layer, Widget* parent);

    // Deletes the sprite.
    ~SpriteProgressBar() override;

    // Also shows or hides the sprite.
    void setVisible(bool visible) override;

    // Draws the sprite, when there is one.
    void render() override;

    // Advances the sprite's animation, then the widget's own update.
    void update(float dt) override;

    // The sprite, null when none.
    virtual Sprite* getSprite() const;
    // Takes the sprite over (null allowed) and deletes the previous one; a new sprite gets the
    // bar's visibility, shows the stored progress and gives the bar its size. Nothing when it
    // is the current sprite.
    virtual void setSprite(Sprite* sprite);

    // The shown fraction, within 0..1.
    virtual float getProgress() const;
    // Stores progress clamped to 0..1 and shows frame (frames - 1) x progress, rounded to the
    // nearest (halves up); the frame stays when the sprite or its description is missing.
    virtual void setProgress(float progress);

private:
    // One slot: the sprite.
    OwnedSprites sprites{1};
    float progress = 0.0f;
};
