#pragma once

#include "engine/gui/Widget.h"

#include <QVector>

class Sprite;

// Draws and animates sprites that code adds at run time, ordered by an integer key: sprites of
// higher orders are drawn over lower ones, and among equal orders the later added is drawn
// over the earlier. The layer owns its sprites until they are taken out again.
class SpriteLayer : public Widget
{
    Q_OBJECT

public:
    // An empty layer.
    SpriteLayer(const QString& id, int layer, Widget* parent);

    // Deletes the sprites still in the layer.
    ~SpriteLayer() override;

    // Also shows or hides every sprite.
    void setVisible(bool visible) override;

    // Draws the sprites, lowest order first.
    void render() override;

    // Advances every sprite's animation in order, then the widget's own update.
    void update(float dt) override;

    // The number of sprites in the layer.
    int count() const;

    // The sprite at index in drawing order; null when index is out of range.
    virtual Sprite* getSprite(unsigned int index) const;

    // The position of the sprite in drawing order; 0 when it is null or not in the layer,
    // which reads the same as the first position.
    virtual unsigned int indexOf(Sprite* sprite) const;

    // Takes the sprite over and files it after every sprite of a lower or equal order; it
    // gets the layer's visibility. Nothing for null or a sprite already in the layer.
    virtual void addSprite(Sprite* sprite, int order);

    // Takes the sprite out and hands it (and its ownership) back; null when not in the layer.
    virtual Sprite* removeSprite(Sprite* sprite);

    // Takes the sprite at index out and hands it back; null when index is out of range.
    virtual Sprite* removeSpriteAt(unsigned int index);

private:
    // A sprite with its order.
    struct Entry
    {
        Sprite* sprite = nullptr;
        int order = 0;
    };

    // The position of the first entry holding the sprite; -1 when none.
    int find(const Sprite* sprite) const;

    QVector<Entry> entries;
};
