#pragma once

#include "engine/gui/OwnedSprites.h"
#include "engine/gui/Widget.h"

class Sprite;

// A frame of any size built from nine sprites: four corners, four edges repeated along the
// sides and a centre repeated over the inside. Like StretchBar it never scales a piece: its
// next update rounds the size set by setWidth or setHeight up to whole pieces. An auto-sized
// panel takes the extent of its children plus a margin as the size to round up, and measures
// again after every change of geometry in or around it.
//
// A panel that lacks a piece, or whose piece draws nothing (a missing description), lays
// itself out to size 0 and draws nothing. A panel repeats its pieces at most
// maxPanelPieceRepeats times along each side, so a huge size stops growing there.
class StretchPanel : public Widget
{
    Q_OBJECT

public:
    // The slots of the nine pieces, row by row.
    enum Piece {
        TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, PieceCount
    };

    // A panel without pieces, not auto sized.
    StretchPanel(const QString& id, int layer, Widget* parent);

    // Deletes the pieces.
    ~StretchPanel() override;

    // Also lay the panel out again at the next update.
    void setWidth(float width) override;
    void setHeight(float height) override;

    // Also shows or hides the pieces.
    void setVisible(bool visible) override;

    // Draws the nine pieces, each edge and the centre repeated.
    void render() override;

    // Sizes the panel from its children when needed, lays it out when needed, then animates
    // the pieces.
    void update(float dt) override;

    // Also make an auto-sized panel measure its children again at the next update.
    void invalidateGeometry() override;
    void invalidateGeometryUpward() override;
    void invalidateGeometryDownward() override;

    // Whether the panel takes its size from its children.
    virtual bool isAutoSized() const;
    virtual void setAutoSized(bool autoSized);

    // Added to the children's extent by the auto size.
    virtual const Float2& getAutoSizeMargin() const;
    virtual void setAutoSizeMargin(const Float2& margin);

    // The piece in slot index (0..8); null for an empty slot or an index out of range.
    virtual Sprite* getSprite(int index) const;
    // Takes the sprite over (null allowed), deletes the previous one and lays the panel out at
    // the next update; nothing when it is the sprite already there or index is out of range.
    virtual void setSprite(int index, Sprite* sprite);

    // How many times the top, centre and bottom pieces are repeated across, and the left,
    // centre and right pieces down, as of the last layout.
    unsigned int getColumns() const;
    unsigned int getRows() const;

private:
    void sizeToChildren();
    void layOut();
    int widthOf(Piece piece) const;
    int heightOf(Piece piece) const;
    void drawAt(Piece piece, int x, int y);

    bool autoSized = false;
    Float2 autoSizeMargin;
    bool autoSizeDirty = false;
    unsigned int columns = 0;
    unsigned int rows = 0;
    bool layoutDirty = false;
    OwnedSprites pieces{PieceCount};
};
