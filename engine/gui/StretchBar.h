#pragma once

#include "engine/gui/OwnedSprites.h"
#include "engine/gui/Widget.h"

class Sprite;

// A bar of any length built from three sprites along one axis: a start piece, a middle piece
// repeated as often as the length needs, and an end piece. The bar never scales a piece: its
// next update rounds the length set by setWidth or setHeight up to a whole number of middle
// pieces and takes the start piece's thickness across the axis.
//
// A bar that lacks a piece, or whose piece draws nothing (a missing description), lays itself
// out to size 0 and draws nothing.
class StretchBar : public Widget
{
    Q_OBJECT

public:
    // The slots of the three pieces.
    enum Piece { MinimumPiece = 0, MiddlePiece = 1, MaximumPiece = 2, PieceCount = 3 };

    // The axes; the numbers are the alignment values.
    enum Alignment { Horizontal = 0, Vertical = 1, InvalidAlignment = 2 };

    // A horizontal bar without pieces.
    StretchBar(const QString& id, int layer, Widget* parent);

    // Deletes the pieces.
    ~StretchBar() override;

    // 0 for exactly "horizontal", 1 for exactly "vertical", 2 for anything else.
    static int alignmentFromString(const QString& text);
    // "horizontal", "vertical" or "invalid".
    static QString alignmentToString(int alignment);

    // Also lay the bar out again at the next update.
    void setWidth(float width) override;
    void setHeight(float height) override;

    // Also shows or hides the pieces.
    void setVisible(bool visible) override;

    // Draws the start piece, the middle piece middle-count times, then the end piece.
    void render() override;

    // Lays the bar out when needed, then animates the pieces.
    void update(float dt) override;

    // 0 horizontal (pieces left to right), 1 vertical (top to bottom).
    virtual int getAlignment() const;
    // Stores 0 or 1 and ignores larger values; does not lay the bar out again.
    virtual void setAlignment(int alignment);

    // The piece in slot index (0..2); null for an empty slot or an index out of range.
    virtual Sprite* getSprite(int index) const;
    // Takes the sprite over (null allowed), deletes the previous one and lays the bar out at
    // the next update; nothing when it is the sprite already there or index is out of range.
    virtual void setSprite(int index, Sprite* sprite);

    // How many times the middle piece is drawn, as of the last layout.
    unsigned int getMiddleCount() const;

private:
    void layOut();
    // The length of a piece along the bar's axis, and across it.
    int lengthOf(Piece piece) const;
    int thicknessOf(Piece piece) const;
    // Draws a piece at offset along the axis.
    void drawAt(Piece piece, int offset) const;
    // Sets the length along the axis and the thickness across it.
    void setExtent(float length, float thickness);

    int alignment = Horizontal;
    unsigned int middleCount = 0;
    bool layoutDirty = false;
    OwnedSprites pieces{PieceCount};
};
