/*
 * Keeps owned sprites in a list sorted by order, so drawing and updating just walk it from front
 * to back. Entries come in only through addSprite, which keeps the sorting and refuses duplicates.
 * Removal hands the pointer back without deleting it, and the destructor deletes what is left.
 */
#include "engine/gui/SpriteLayer.h"

#include "engine/render/Sprite.h"

SpriteLayer::SpriteLayer(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

SpriteLayer::~SpriteLayer()
{
    for (const Entry& entry : entries)
        delete entry.sprite;
}

void SpriteLayer::setVisible(bool visible)
{
    Widget::setVisible(visible);
    for (const Entry& entry : entries)
        entry.sprite->setVisible(isVisible());
}

void SpriteLayer::render()
{
    for (const Entry& entry : entries)
        entry.sprite->draw();
}

void SpriteLayer::update(float dt)
{
    for (const Entry& entry : entries)
        entry.sprite->update(dt);
    Widget::update(dt);
}

int SpriteLayer::count() const
{
    return entries.size();
}

Sprite* SpriteLayer::getSprite(unsigned int index) const
{
    // The comparison is unsigned, so a negative number passed as index turns into a huge one and
    // gives null.
    return index < unsigned(entries.size()) ? entries[int(index)].sprite : nullptr;
}

unsigned int SpriteLayer::indexOf(Sprite* sprite) const
{
    const int index = find(sprite);
    return index < 0 ? 0u : unsigned(index);
}

// The search runs from the end, so a sprite of an order already present lands after all of
// them and a sprite of the highest order costs one comparison.
void SpriteLayer::addSprite(Sprite* sprite, int order)
{
    // A sprite held twice would be deleted twice by the destructor.
    if (!sprite || find(sprite) >= 0)
        return;
    int position = entries.size();
    // With orders 1, 3, 3, 5 a new sprite of order 3 steps past the 5 alone and goes in at
    // position 3.
    while (position > 0 && entries[position - 1].order > order)
        --position;
    entries.insert(position, Entry{sprite, order});
    sprite->setVisible(isVisible());
}

Sprite* SpriteLayer::removeSprite(Sprite* sprite)
{
    const int index = find(sprite);
    return index < 0 ? nullptr : removeSpriteAt(unsigned(index));
}

Sprite* SpriteLayer::removeSpriteAt(unsigned int index)
{
    if (index >= unsigned(entries.size()))
        return nullptr;
    // The pointer is copied first, since removing the entry discards it.
    Sprite* sprite = entries[int(index)].sprite;
    entries.remove(int(index));
    return sprite;
}

int SpriteLayer::find(const Sprite* sprite) const
{
    if (!sprite)
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].sprite == sprite)
            return i;
    return -1;
}
