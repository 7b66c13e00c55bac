/*
 * Builds a bar from two end pieces and a repeated middle piece, with layout and drawing kept
 * apart. The setters for size and pieces only raise layoutDirty; the next update turns the
 * requested length into middleCount and writes the rounded size back, and render draws from that
 * stored count. Both layOut and render test allHaveArea first, because the measuring helpers need
 * all three sprites to be present.
 */
#include "engine/gui/StretchBar.h"

#include "engine/gui/StretchPieces.h"
#include "engine/render/Sprite.h"

StretchBar::StretchBar(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

StretchBar::~StretchBar() = default;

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
    pieces.setVisible(isVisible());
}

void StretchBar::render()
{
    if (!pieces.allHaveArea())
        return;
    const int middleLength = lengthOf(MiddlePiece);
    drawAt(MinimumPiece, 0);
    for (unsigned int i = 0; i < middleCount; ++i)
        drawAt(MiddlePiece, lengthOf(MinimumPiece) + int(i) * middleLength);
    // With a start piece of 10, middle pieces of 8 and a count of 4, the end piece lands at 10 +
    // 32 = 42; with a count of 0 it follows the start piece directly.
    drawAt(MaximumPiece, lengthOf(MinimumPiece) + int(middleCount) * middleLength);
}

void StretchBar::update(float dt)
{
    if (layoutDirty)
        layOut();
    pieces.update(dt);
}

int StretchBar::getAlignment() const
{
    return alignment;
}

void StretchBar::setAlignment(int newAlignment)
{
    // InvalidAlignment from alignmentFromString matches neither axis, so unknown text leaves the
    // current one in force.
    if (newAlignment == Horizontal || newAlignment == Vertical)
        alignment = newAlignment;
}

Sprite* StretchBar::getSprite(int index) const
{
    return pieces.at(index);
}

void StretchBar::setSprite(int index, Sprite* sprite)
{
    if (pieces.set(index, sprite, isVisible()))
        layoutDirty = true;
}

unsigned int StretchBar::getMiddleCount() const
{
    return middleCount;
}

void StretchBar::layOut()
{
    if (!pieces.allHaveArea()) {
        middleCount = 0;
        setExtent(0.0f, 0.0f);
    } else {
        const int ends = lengthOf(MinimumPiece) + lengthOf(MaximumPiece);
        const float length = alignment == Horizontal ? getWidth() : getHeight();
        // With ends of 10 each, a middle piece of 8 and a length of 50, 30 remain: 30 / 8 = 3.75
        // gives 4 pieces and a new length of 52. Laying out 52 gives 4 again, so the size does not
        // creep.
        middleCount = piecesToCover(length - float(ends), lengthOf(MiddlePiece));
        setExtent(float(ends + int(middleCount) * lengthOf(MiddlePiece)),
                  float(thicknessOf(MinimumPiece)));
    }
    // Has to come last: setExtent goes through setWidth and setHeight, which raise the flag again.
    layoutDirty = false;
}

int StretchBar::lengthOf(Piece piece) const
{
    const Sprite* sprite = pieces.at(piece);
    return alignment == Horizontal ? sprite->getWidth() : sprite->getHeight();
}

int StretchBar::thicknessOf(Piece piece) const
{
    const Sprite* sprite = pieces.at(piece);
    return alignment == Horizontal ? sprite->getHeight() : sprite->getWidth();
}

void StretchBar::drawAt(Piece piece, int offset) const
{
    if (alignment == Horizontal)
        pieces.drawAt(piece, float(offset), 0.0f);
    else
        pieces.drawAt(piece, 0.0f, float(offset));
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
