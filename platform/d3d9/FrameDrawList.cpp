#include "platform/d3d9/FrameDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

template <class T>
void FrameDrawList::append(const T& value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>,
                  "fields one by one: a struct's padding bytes are undefined");
    std::vector<unsigned char>& bytes = recording.bytes;
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

void FrameDrawList::List::clear()
{
    bytes.clear();
    entries.clear();
    covered = false;
}

void FrameDrawList::beginEntry(int top, int bottom)
{
    recording.entries.push_back(Entry{recording.bytes.size(), top, bottom});
}

void FrameDrawList::addClear(const QRect& rect, D3DCOLOR colour, bool whole)
{
    // Whatever came before a fill of the whole buffer is hidden by it: only what follows
    // counts, so a frame that draws the same after the fill is the same frame.
    if (whole) {
        recording.clear();
        recording.covered = true;
    }
    beginEntry(rect.top(), rect.bottom());
    append('C');
    append(rect.left());
    append(rect.top());
    append(rect.right());
    append(rect.bottom());
    append(colour);
}

void FrameDrawList::addDraw(D3DPRIMITIVETYPE type, unsigned count, DWORD cull, const QRect& clip,
                            const RasterState& state, std::uint64_t textureVersion,
                            const std::vector<RasterVertex>& vertices,
                            const std::vector<char>& drawable)
{
    // The rows of the pixel centres within the vertices' extent, and the clip's.
    double top = clip.top();
    double bottom = clip.bottom();
    if (!vertices.empty()) {
        double low = vertices[0].y;
        double high = vertices[0].y;
        for (const RasterVertex& vertex : vertices) {
            low = std::min(low, vertex.y);
            high = std::max(high, vertex.y);
        }
        if (std::isfinite(low) && std::isfinite(high)) {
            top = std::max(top, std::floor(low));
            bottom = std::min(bottom, std::ceil(high));
        }
    }
    beginEntry(int(top), int(std::max(top, bottom)));
    append('D');
    append(int(type));
    append(count);
    append(cull);
    append(clip.left());
    append(clip.top());
    append(clip.right());
    append(clip.bottom());
    append(state.texels);
    append(textureVersion);
    append(state.textureWidth);
    append(state.textureHeight);
    append(state.textureHasAlpha);
    append(state.textureOpaque);
    for (const DWORD value :
         {state.minFilter, state.magFilter, state.addressU, state.addressV, state.colourOp,
          state.colourArg1, state.colourArg2, state.alphaOp, state.alphaArg1, state.alphaArg2,
          DWORD(state.textureFactor), state.sourceBlend, state.destBlend, state.blendOp})
        append(value);
    append(state.blendEnabled);
    append(state.flatShading);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        append(vertices[i].x);
        append(vertices[i].y);
        append(vertices[i].u);
        append(vertices[i].v);
        append(vertices[i].colour);
        append(drawable[i]);
    }
}

FrameDrawList::Change FrameDrawList::endFrame(int height)
{
    Change change = Change::All;
    if (recording.covered && ended.covered) {
        if (recording.bytes == ended.bytes)
            change = Change::None;
        else if (markChangedRows(height))
            change = Change::Rows;
    }
    if (change != Change::None)
        std::swap(recording, ended);
    recording.clear();
    return change;
}

bool FrameDrawList::markChangedRows(int height)
{
    const std::size_t count = recording.entries.size();
    if (ended.entries.size() != count || height <= 0)
        return false;
    rows.assign(std::size_t(height), 0);
    const auto mark = [&](const Entry& entry) {
        const int top = std::clamp(entry.top, 0, height - 1);
        const int bottom = std::clamp(entry.bottom, 0, height - 1);
        if (top <= bottom)
            std::fill(rows.begin() + top, rows.begin() + bottom + 1, 1);
    };
    const auto endOf = [](const List& list, std::size_t i) {
        return i + 1 < list.entries.size() ? list.entries[i + 1].offset : list.bytes.size();
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& now = recording.entries[i];
        const Entry& before = ended.entries[i];
        const std::size_t size = endOf(recording, i) - now.offset;
        const bool same = size == endOf(ended, i) - before.offset
                          && std::memcmp(recording.bytes.data() + now.offset,
                                         ended.bytes.data() + before.offset, size) == 0;
        if (same)
            continue;
        mark(now);
        mark(before);
    }
    return true;
}

void FrameDrawList::forget()
{
    recording.clear();
    ended.clear();
}
