#pragma once

#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/SoftwareRasterizer.h"

#include <QRect>

#include <cstdint>
#include <vector>

// What a device's frame draws, in the order it draws it: each clear and each draw with its
// pipeline state, the version of its texture's texels, its clip, culling and transformed
// vertices, and the rows it may touch. Two frames with equal lists that both begin by filling
// the whole back buffer draw the same pixels, so a device may show the frame before again
// rather than draw it. When they differ only in some entries, the pixels that none of the
// differing entries (in either frame) reaches are the same too: every entry that reaches such
// a pixel is the same in both, in the same order. The lists are matched entry by entry, and
// where they part an entry is looked for a few entries on in the other list, so that entries
// added or gone (a caret shown, a particle born) differ alone. The list gives the changed parts
// as rectangles on a grid of tiles, coarser where that keeps them few, so that drawing the
// frame part by part costs little more than drawing their area.
class FrameDrawList
{
public:
    // How a frame differs from the frame ended before it.
    enum class Change { None, Parts, All };

    // Adds a fill of rect with colour; whole tells that it covers the whole back buffer.
    void addClear(const QRect& rect, D3DCOLOR colour, bool whole);

    // Adds a draw of count primitives of type with state, whose texture's texels are at
    // textureVersion (0 when none is bound), clipped to clip and culled by cull: the vertices
    // as transformed, drawable[i] telling whether vertex i may be drawn.
    void addDraw(D3DPRIMITIVETYPE type, unsigned count, DWORD cull, const QRect& clip,
                 const RasterState& state, std::uint64_t textureVersion,
                 const std::vector<RasterVertex>& vertices, const std::vector<char>& drawable);

    // Ends the frame recorded, of a back buffer of size: None when it draws the same pixels as
    // the last frame ended that was not None (its list equal, and both fill the whole back
    // buffer before anything else shows); Parts when only the pixels inside changedParts() may
    // differ; All otherwise. A new list is recorded next.
    Change endFrame(const QSize& size);

    // After endFrame gave Parts: rectangles within the back buffer, apart from one another,
    // outside which the frame draws what the last one did.
    const std::vector<QRect>& changedParts() const { return parts; }

    // Forgets both lists: the next frame is not taken for the same (after a reset).
    void forget();

private:
    // An entry's bytes in its list and the pixels it may touch.
    struct Entry
    {
        std::size_t offset;
        QRect area;
    };
    struct List
    {
        std::vector<unsigned char> bytes;
        std::vector<Entry> entries;
        bool covered = false; // a clear of the whole back buffer was recorded
        void clear();
    };

    // Starts an entry of area, with room for bytes more bytes; the entry's fields are put at
    // the returned position, which put() moves on.
    unsigned char* beginEntry(const QRect& area, std::size_t bytes);
    template <class T>
    static void put(unsigned char*& at, const T& value);
    // Marks the tiles that the differing entries of recording and ended touch and gathers them
    // into parts; false for an empty back buffer.
    bool findChangedParts(const QSize& size);
    // Marks the tiles of every entry of recording and ended that the other list does not match
    // in order.
    void markUnmatchedEntries(const QSize& size);
    // Whether entry now of recording holds the same bytes as entry before of ended.
    bool sameEntry(std::size_t now, std::size_t before) const;
    void markTiles(const QRect& area, const QSize& size);
    // Turns the marked tiles, side pixels square, into parts: runs of tiles along each row of
    // tiles, joined with the run below where they span the same columns.
    void gatherParts(const QSize& size, int side);
    // Makes each tile of twice the side marked where one of the four it holds was.
    void coarsenTiles();

    List recording;
    List ended;
    std::vector<char> tiles; // one a tile of the back buffer, non-zero where it may differ
    int tileColumns = 0;
    int tileRows = 0;
    std::vector<QRect> parts;
};
