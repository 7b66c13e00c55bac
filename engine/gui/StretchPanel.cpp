/*
 * Builds a frame from nine sprites in up to two steps per update: sizeToChildren turns the
 * children's extent into a requested size, then layOut turns the request into whole columns and
 * rows and writes the rounded size back. Setters and the geometry callbacks only raise
 * autoSizeDirty or layoutDirty, so several changes between updates cost one pass. Like layOut,
 * render checks allHaveArea before measuring, since widthOf and heightOf need the sprites they
 * measure to be present.
 */
#include "engine/gui/StretchPanel.h"

#include "engine/gui/StretchPieces.h"
#include "engine/render/Sprite.h"

StretchPanel::StretchPanel(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

StretchPanel::~StretchPanel() = default;

void StretchPanel::setWidth(float width)
{
    Widget::setWidth(width);
    layoutDirty = true;
}

void StretchPanel::setHeight(float height)
{
    Widget::setHeight(height);
    layoutDirty = true;
}

void StretchPanel::setVisible(bool visible)
{
    Widget::setVisible(visible);
    pieces.setVisible(isVisible());
}

// The pieces of one row share a height and those of one column a width when they fit together
// as a nine-slice; each run is placed from the pieces it follows.
void StretchPanel::render()
{
    if (!pieces.allHaveArea())
        return;
    const int cols = int(columns);
    const int rowCount = int(rows);
    drawAt(TopLeft, 0, 0);
    for (int i = 0; i < cols; ++i)
        drawAt(Top, widthOf(TopLeft) + i * widthOf(Top), 0);
    // With a left corner 8 wide and 3 top pieces of 16, the right corner starts at 8 + 48 = 56.
    drawAt(TopRight, widthOf(TopLeft) + cols * widthOf(Top), 0);
    for (int j = 0; j < rowCount; ++j)
        drawAt(Left, 0, heightOf(TopLeft) + j * heightOf(Left));
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rowCount; ++j)
            drawAt(Center, widthOf(Left) + i * widthOf(Center), heightOf(Top) + j * heightOf(Center));
    const int rightX = widthOf(Left) + cols * widthOf(Center);
    for (int j = 0; j < rowCount; ++j)
        drawAt(Right, rightX, heightOf(TopRight) + j * heightOf(Right));
    drawAt(BottomLeft, 0, heightOf(TopLeft) + rowCount * heightOf(Left));
    const int bottomY = heightOf(Top) + rowCount * heightOf(Center);
    for (int i = 0; i < cols; ++i)
        drawAt(Bottom, widthOf(BottomLeft) + i * widthOf(Bottom), bottomY);
    drawAt(BottomRight, widthOf(BottomLeft) + cols * widthOf(Bottom),
           heightOf(Top) + rowCount * heightOf(Right));
}

void StretchPanel::update(float dt)
{
    // Measuring comes first because it raises layoutDirty, so the new size is rounded to whole
    // pieces in the same update.
    if (autoSizeDirty)
        sizeToChildren();
    if (layoutDirty)
        layOut();
    pieces.update(dt);
}

void StretchPanel::invalidateGeometry()
{
    Widget::invalidateGeometry();
    if (autoSized)
        autoSizeDirty = true;
}

void StretchPanel::invalidateGeometryUpward()
{
    Widget::invalidateGeometryUpward();
    if (autoSized)
        autoSizeDirty = true;
}

void StretchPanel::invalidateGeometryDownward()
{
    Widget::invalidateGeometryDownward();
    if (autoSized)
        autoSizeDirty = true;
}

bool StretchPanel::isAutoSized() const
{
    return autoSized;
}

void StretchPanel::setAutoSized(bool on)
{
    autoSized = on;
    if (on)
        autoSizeDirty = true;
}

const Float2& StretchPanel::getAutoSizeMargin() const
{
    return autoSizeMargin;
}

void StretchPanel::setAutoSizeMargin(const Float2& margin)
{
    autoSizeMargin = margin;
    // Without auto size nothing needs marking: setAutoSized(true) raises the flag itself, so the
    // two setters can be called in either order.
    if (autoSized)
        autoSizeDirty = true;
}

Sprite* StretchPanel::getSprite(int index) const
{
    return pieces.at(index);
}

void StretchPanel::setSprite(int index, Sprite* sprite)
{
    if (pieces.set(index, sprite, isVisible()))
        layoutDirty = true;
}

unsigned int StretchPanel::getColumns() const
{
    return columns;
}

unsigned int StretchPanel::getRows() const
{
    return rows;
}

// Only the extent of the children counts, not where it lies inside the panel.
void StretchPanel::sizeToChildren()
{
    // Cleared even when auto size has been turned off since, so no measurement stays pending; the
    // panel then keeps its current size.
    autoSizeDirty = false;
    if (!autoSized)
        return;
    // Starts as a null rectangle, which adds nothing to a union. Children covering x 10 to 30 and
    // 50 to 70 give a width of 60, and a margin of 4 makes 64; without children the margin alone
    // is the size.
    QRectF extent;
    for (Widget* child : getChildren()) {
        const Float2& position = child->getPosition();
        extent = extent.united(child->getBoundingRect().translated(position.x, position.y));
    }
    layoutDirty = true;
    Widget::setSize(Float2{float(extent.width()) + autoSizeMargin.x,
                           float(extent.height()) + autoSizeMargin.y});
}

void StretchPanel::layOut()
{
    if (!pieces.allHaveArea()) {
        columns = rows = 0;
        setWidth(0.0f);
        setHeight(0.0f);
    } else {
        // Columns are counted along the middle row: a width of 60 with sides of 8 and a centre of
        // 16 leaves 44, and 44 / 16 = 2.75 gives 3. Rows work the same way down the middle column.
        columns = piecesToCover(getWidth() - float(widthOf(Left) + widthOf(Right)), widthOf(Center),
                                maxPanelPieceRepeats);
        rows = piecesToCover(getHeight() - float(heightOf(Top) + heightOf(Bottom)), heightOf(Center),
                             maxPanelPieceRepeats);
        // The final size is summed along the top row and the left column, for example 8 + 3 * 16 +
        // 8 = 64.
        setWidth(float(widthOf(TopLeft) + int(columns) * widthOf(Top) + widthOf(TopRight)));
        setHeight(float(heightOf(TopLeft) + int(rows) * heightOf(Left) + heightOf(BottomLeft)));
    }
    // Lowered last, because setWidth and setHeight above raise it again.
    layoutDirty = false;
}

int StretchPanel::widthOf(Piece piece) const
{
    return pieces.at(piece)->getWidth();
}

int StretchPanel::heightOf(Piece piece) const
{
    return pieces.at(piece)->getHeight();
}

void StretchPanel::drawAt(Piece piece, int x, int y)
{
    pieces.drawAt(piece, float(x), float(y));
}
