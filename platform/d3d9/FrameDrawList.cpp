/*
 * Serialises a frame's clears and draws into one byte buffer, so that two frames can be compared
 * by their commands instead of their pixels. addClear and addDraw append to the recording list
 * through beginEntry and put; endFrame compares it with the ended list, swaps the two when they
 * differ and empties the recording one. If both frames begin with a fill of the whole buffer but
 * differ later, their entries are matched in order, the areas of the unmatched ones are marked on
 * a tile grid, and the marked tiles are gathered into rectangles. That matching needs both lists
 * intact, so it runs before the swap.
 */
#include "platform/d3d9/FrameDrawList.h"

#include <QSize>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// The tiles the changed parts are made of: small enough that a glow or a star changes few
// pixels beyond its own.
constexpr int tileSize = 16;
// More parts than this are gathered again from tiles twice as large, until there are no more,
// since every part looks through the whole frame's commands.
constexpr std::size_t mostParts = 32;
// How far on in the other list an entry is looked for where the lists part: a caret shown or
// a few particles born or gone between entries that stay.
constexpr std::size_t lookAhead = 8;

// The pixels whose centres may lie within the extent of the vertices, and within clip.
QRect areaOf(const QRect& clip, const std::vector<RasterVertex>& vertices)
{
    // Without vertices there is no extent to measure, so the clip stands in as the widest area a
    // draw can touch.
    if (vertices.empty())
        return clip;
    double left = vertices[0].x;
    double right = left;
    double top = vertices[0].y;
    double bottom = top;
    for (const RasterVertex& vertex : vertices) {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    // A non-finite extent gives no usable bound, so the area falls back to the whole clip: too
    // large costs some redrawing, too small would leave changed pixels undrawn.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top)
        || !std::isfinite(bottom))
        return clip;
    // A pixel of margin each way, clamped to the clip before the values become ints.
    const auto within = [](double value, int low, int high) {
        // One step past the clip is kept on either side so that an extent wholly outside stays
        // outside: with a clip of 0 to 99 and vertices from 200 to 300, both ends become 100 and
        // the intersection is empty. Clamping to 99 would claim the last column.
        return int(std::clamp(value, double(low) - 1, double(high) + 1));
    };
    const QRect extent(QPoint(within(std::floor(left) - 1, clip.left(), clip.right()),
                              within(std::floor(top) - 1, clip.top(), clip.bottom())),
                       QPoint(within(std::ceil(right) + 1, clip.left(), clip.right()),
                              within(std::ceil(bottom) + 1, clip.top(), clip.bottom())));
    return extent.intersected(clip);
}

} // namespace

// Copies one value to at and moves at past it. The fields follow each other without padding and
// may lie at unaligned addresses, hence memcpy; the caller must have reserved the room, as nothing
// is checked here.
template <class T>
void FrameDrawList::put(unsigned char*& at, const T& value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>,
                  "fields one by one: a struct's padding bytes are undefined");
    std::memcpy(at, &value, sizeof(T));
    at += sizeof(T);
}

void FrameDrawList::List::clear()
{
    // Clearing a vector keeps its capacity, so the next frame is recorded into memory already
    // allocated.
    bytes.clear();
    entries.clear();
    covered = false;
}

// An entry has no stored length: it ends where the next one's offset begins, or at the end of
// bytes. The returned pointer holds only until bytes is resized again, so an entry must be written
// in full before another is begun.
unsigned char* FrameDrawList::beginEntry(const QRect& area, std::size_t size)
{
    std::vector<unsigned char>& bytes = recording.bytes;
    const std::size_t at = bytes.size();
    recording.entries.push_back(Entry{at, area});
    bytes.resize(at + size);
    return bytes.data() + at;
}

void FrameDrawList::addClear(const QRect& rect, D3DCOLOR colour, bool whole)
{
    // Whatever came before a fill of the whole buffer is hidden by it: only what follows
    // counts, so a frame that draws the same after the fill is the same frame.
    if (whole) {
        // clear() resets covered as well, so the flag is set after it; the fill then becomes entry
        // 0 of the list.
        recording.clear();
        recording.covered = true;
    }
    unsigned char* at = beginEntry(rect, sizeof(char) + 4 * sizeof(int) + sizeof(D3DCOLOR));
    put(at, 'C');
    put(at, rect.left());
    put(at, rect.top());
    put(at, rect.right());
    put(at, rect.bottom());
    put(at, colour);
}

void FrameDrawList::addDraw(D3DPRIMITIVETYPE type, unsigned count, DWORD cull, const QRect& clip,
                            const RasterState& state, std::uint64_t textureVersion,
                            const std::vector<RasterVertex>& vertices,
                            const std::vector<char>& drawable)
{
    const DWORD values[] = {state.minFilter,   state.magFilter,  state.addressU,
                            state.addressV,    state.colourOp,   state.colourArg1,
                            state.colourArg2,  state.alphaOp,    state.alphaArg1,
                            state.alphaArg2,   DWORD(state.textureFactor),
                            state.sourceBlend, state.destBlend,  state.blendOp};
    // The room an entry needs is summed up before anything is written. A field added to the puts
    // below has to be added here too, or the writes run past the reserved bytes; the assert at the
    // end catches a mismatch in debug builds.
    constexpr std::size_t fixedBytes = sizeof(char) + sizeof(int) + sizeof(unsigned) + sizeof(DWORD)
                                       + 4 * sizeof(int) + sizeof(state.texels)
                                       + sizeof(std::uint64_t) + 2 * sizeof(int) + 4 * sizeof(bool)
                                       + sizeof values;
    constexpr std::size_t vertexBytes =
        2 * sizeof(double) + 2 * sizeof(float) + sizeof(D3DCOLOR) + sizeof(char);
    const std::size_t size = fixedBytes + vertices.size() * vertexBytes;
    unsigned char* at = beginEntry(areaOf(clip, vertices), size);
    const unsigned char* const end = at + size;
    put(at, 'D');
    put(at, int(type));
    put(at, count);
    put(at, cull);
    put(at, clip.left());
    put(at, clip.top());
    put(at, clip.right());
    put(at, clip.bottom());
    // The texels go in as an address, which can stay the same while their contents change; the
    // version put after it tells such frames apart.
    put(at, state.texels);
    put(at, textureVersion);
    put(at, state.textureWidth);
    put(at, state.textureHeight);
    put(at, state.textureHasAlpha);
    put(at, state.textureOpaque);
    put(at, state.blendEnabled);
    put(at, state.flatShading);
    for (const DWORD value : values)
        put(at, value);
    // drawable must be as long as vertices, since both are read with the same index.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        put(at, vertices[i].x);
        put(at, vertices[i].y);
        put(at, vertices[i].u);
        put(at, vertices[i].v);
        put(at, vertices[i].colour);
        put(at, drawable[i]);
    }
    assert(at == end);
    (void)end;
}

FrameDrawList::Change FrameDrawList::endFrame(const QSize& size)
{
    Change change = Change::All;
    // Without a whole fill in both frames, pixels may show through from an earlier buffer, so
    // equal lists prove nothing and the answer stays All.
    if (recording.covered && ended.covered) {
        if (recording.bytes == ended.bytes)
            change = Change::None;
        else if (findChangedParts(size))
            change = Change::Parts;
    }
    // For None the two lists are equal and ended can stay. Otherwise the new list becomes the one
    // the next frame is compared with, and the old one is emptied for reuse.
    if (change != Change::None)
        std::swap(recording, ended);
    recording.clear();
    return change;
}

bool FrameDrawList::sameEntry(std::size_t now, std::size_t before) const
{
    const Entry& nowEntry = recording.entries[now];
    const Entry& beforeEntry = ended.entries[before];
    if (nowEntry.area != beforeEntry.area) // the cheap test that tells most entries apart
        return false;
    const auto endOf = [](const List& list, std::size_t i) {
        return i + 1 < list.entries.size() ? list.entries[i + 1].offset : list.bytes.size();
    };
    // The lengths are compared before the bytes, so that memcmp stays within both entries.
    const std::size_t bytes = endOf(recording, now) - nowEntry.offset;
    return bytes == endOf(ended, before) - beforeEntry.offset
           && std::memcmp(recording.bytes.data() + nowEntry.offset,
                          ended.bytes.data() + beforeEntry.offset, bytes)
                  == 0;
}

bool FrameDrawList::findChangedParts(const QSize& size)
{
    if (size.isEmpty())
        return false;
    // Rounded up, so that a partial tile covers the remainder: a width of 1000 gives (1000 + 15) /
    // 16 = 63 columns.
    tileColumns = (size.width() + tileSize - 1) / tileSize;
    tileRows = (size.height() + tileSize - 1) / tileSize;
    tiles.assign(std::size_t(tileColumns) * std::size_t(tileRows), 0);
    markUnmatchedEntries(size);
    int side = tileSize;
    gatherParts(size, side);
    // Each pass halves the grid, so the loop ends at the latest with a single tile, which gives
    // one part at most.
    while (parts.size() > mostParts) {
        coarsenTiles();
        side *= 2;
        gatherParts(size, side);
    }
    return true;
}

// Walks both lists in step and marks the area of every entry passed over without a match, so a
// poor match costs extra area but loses no change. With A X B now and A B before, B is found one
// entry further on and X alone is marked; with A X C now and A Y C before, X and Y are both
// marked.
void FrameDrawList::markUnmatchedEntries(const QSize& size)
{
    const std::size_t now = recording.entries.size();
    const std::size_t before = ended.entries.size();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < now && j < before) {
        if (sameEntry(i, j)) {
            ++i;
            ++j;
            continue;
        }
        // An entry that the other list holds a little further on follows entries added (or
        // gone) before it; otherwise the two entries differ in place.
        std::size_t added = 1;
        std::size_t gone = 1;
        // The nearest match wins. If none is found both counts stay 1, so each turn of the outer
        // loop moves on by at least one entry.
        for (std::size_t k = 1; k <= lookAhead; ++k) {
            if (i + k < now && sameEntry(i + k, j)) {
                added = k;
                gone = 0;
                break;
            }
            if (j + k < before && sameEntry(i, j + k)) {
                added = 0;
                gone = k;
                break;
            }
        }
        for (; added > 0; --added)
            markTiles(recording.entries[i++].area, size);
        for (; gone > 0; --gone)
            markTiles(ended.entries[j++].area, size);
    }
    for (; i < now; ++i)
        markTiles(recording.entries[i].area, size);
    for (; j < before; ++j)
        markTiles(ended.entries[j].area, size);
}

void FrameDrawList::markTiles(const QRect& area, const QSize& size)
{
    // The intersection keeps the tile indices below within the grid.
    const QRect within = area.intersected(QRect(QPoint(0, 0), size));
    if (within.isEmpty())
        return;
    for (int row = within.top() / tileSize; row <= within.bottom() / tileSize; ++row) {
        char* line = tiles.data() + std::size_t(row) * std::size_t(tileColumns);
        // QRect's right edge is inclusive and the end given to std::fill is not, hence the + 1:
        // pixels 10 to 40 mark tiles 0 to 2.
        std::fill(line + within.left() / tileSize, line + within.right() / tileSize + 1, 1);
    }
}

void FrameDrawList::coarsenTiles()
{
    // Rounded up, so that an odd last column or row keeps a tile: 63 columns become 32.
    const int columns = (tileColumns + 1) / 2;
    const int rows = (tileRows + 1) / 2;
    std::vector<char> coarse(std::size_t(columns) * std::size_t(rows), 0);
    for (int row = 0; row < tileRows; ++row)
        for (int column = 0; column < tileColumns; ++column)
            if (tiles[std::size_t(row) * std::size_t(tileColumns) + std::size_t(column)])
                coarse[std::size_t(row / 2) * std::size_t(columns) + std::size_t(column / 2)] = 1;
    tiles.swap(coarse);
    tileColumns = columns;
    tileRows = rows;
}

// With side 16 and columns 2 to 4 marked in rows 1 and 2, the first run spans x 32 to 79 and y 16
// to 31; the next row's run has the same left and right, so the part's bottom moves to 47. Parts
// cannot overlap, because each marked tile falls into one run and each run into one part.
void FrameDrawList::gatherParts(const QSize& size, int side)
{
    parts.clear();
    const QRect frame(QPoint(0, 0), size);
    // The parts that end in the row of tiles above, which a run of the same columns extends.
    std::vector<std::size_t> open;
    std::vector<std::size_t> stillOpen;
    for (int row = 0; row < tileRows; ++row) {
        const char* line = tiles.data() + std::size_t(row) * std::size_t(tileColumns);
        stillOpen.clear();
        int column = 0;
        while (column < tileColumns) {
            if (!line[column]) {
                ++column;
                continue;
            }
            int last = column;
            while (last + 1 < tileColumns && line[last + 1])
                ++last;
            const QRect run(column * side, row * side, (last - column + 1) * side, side);
            const auto above = std::find_if(open.begin(), open.end(), [&](std::size_t part) {
                return parts[part].left() == run.left() && parts[part].right() == run.right();
            });
            if (above != open.end()) {
                parts[*above].setBottom(run.bottom());
                stillOpen.push_back(*above);
            } else {
                stillOpen.push_back(parts.size());
                parts.push_back(run);
            }
            column = last + 1;
        }
        // Parts that no run of this row has extended drop out here, so a gap of one row ends a
        // part.
        std::swap(open, stillOpen);
    }
    // The last tiles may reach past the buffer: 63 columns of 16 cover 1008 pixels of a width of
    // 1000.
    for (QRect& part : parts)
        part = part.intersected(frame);
}

void FrameDrawList::forget()
{
    // Both lists lose their covered flag, so the next endFrame gives All.
    recording.clear();
    ended.clear();
}
