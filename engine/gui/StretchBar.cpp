#include "engine/gui/StretchBar.h"

#include "engine/gui/StretchPieces.h"
#include "engine/render/Sprite.h"

StretchBar::StretchBar(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

StretchBar::~StretchBar()
{
    for (Sprite* sprite : sprites)
        delete sprite;
}

int StretchBar::alignmentFromString(const QString& text)
{
    if (text == QLatin1String("horizontal"))
        return Horizontal;
    if (text == QLatin1String("vertical"))
        return Vertical;
    return InvalidAlignment;
}

QString StretchBar::alignmentToString(int alignment)
{
    switch (alignment) {
    case Horizontal:
        return QStringLiteral("horizontal");
    case Vertical:
        return QStringLiteral("vertical");
    default:
        return QStringLiteral("invalid");
    }
}

void StretchBar::setWidth(float width)
{
    Widget::setWidth(width);
    layoutDirty = true;
}

void StretchBar::setHeight(float height)
{
    Widget::setHeight(height);
    layoutDirty = true;
}

void StretchBar::setVisible(bool visible)
{
    Widget::setVisible(visible);
    for (Sprite* sprite : sprites)
        if (sprite)
            sprite->setVisible(isVisible());
}

void StretchBar::render()
{
    if (!isComplete())
        return;
    const bool horizontal = alignment == Horizontal;
    auto drawAt = [horizontal](Sprite* sprite, float offset) {
        sprite->setPosition(horizontal ? Float2{offset, 0.0f} : Float2{0.0f, offset});
        sprite->draw();
    };
    const int startLength = lengthOf(sprites[MinimumPiece]);
    const int middleLength = lengthOf(sprites[MiddlePiece]);
    drawAt(sprites[MinimumPiece], 0.0f);
    for (unsigned int i = 0; i < middleCount; ++i)
        drawAt(sprites[MiddlePiece], float(startLength + int(i) * middleLength));
    drawAt(sprites[MaximumPiece], float(startLength + int(middleCount) * middleLength));
}

void StretchBar::update(float dt)
{
    if (layoutDirty)
        layOut();
    for (Sprite* sprite : sprites)
        if (sprite)
            sprite->update(dt);
}

int StretchBar::getAlignment() const
{
    return alignment;
}

void StretchBar::setAlignment(int newAlignment)
{
    if (newAlignment == Horizontal || newAlignment == Vertical)
        alignment = newAlignment;
}

Sprite* StretchBar::getSprite(int index) const
{
    return index >= 0 && index < PieceCount ? sprites[index] : nullptr;
}

void StretchBar::setSprite(int index, Sprite* sprite)
{
    if (index < 0 || index >= PieceCount || sprites[index] == sprite)
        return;
    delete sprites[index];
    sprites[index] = sprite;
    if (!sprite)
        return;
    sprite->setVisible(isVisible());
    layoutDirty = true;
}

unsigned int StretchBar::getMiddleCount() const
{
    return middleCount;
}

bool StretchBar::isComplete() const
{
    for (const Sprite* sprite : sprites)
        if (!hasArea(sprite))
            return false;
    return true;
}

void StretchBar::layOut()
{
    if (!isComplete()) {
        middleCount = 0;
        setExtent(0.0f, 0.0f);
    } else {
        const int ends = lengthOf(sprites[MinimumPiece]) + lengthOf(sprites[MaximumPiece]);
        const float length = alignment == Horizontal ? getWidth() : getHeight();
        middleCount = piecesToCover(length - float(ends), lengthOf(sprites[MiddlePiece]));
        setExtent(float(ends + int(middleCount) * lengthOf(sprites[MiddlePiece])),
                  float(thicknessOf(sprites[MinimumPiece])));
    }
    layoutDirty = false;
}

int StretchBar::lengthOf(const Sprite* sprite) const
{
    return alignment == Horizontal ? sprite->getWidth() : sprite->getHeight();
}

int StretchBar::thicknessOf(const Sprite* sprite) const
{
    return alignment == Horizontal ? sprite->getHeight() : sprite->getWidth();
}

void StretchBar::setExtent(float length, float thickness)
{
    if (alignment == Horizontal) {
        setWidth(length);
        setHeight(thickness);
    } else {
        setHeight(length);
        setWidth(thickness);
    }
}
