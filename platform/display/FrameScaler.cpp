#include "platform/display/FrameScaler.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

constexpr int weightOne = 256;

// One channel of each pixel blended: (p * (256 - weight) + q * weight + 128) / 256, the same
// arithmetic the vector loops do in 16-bit lanes.
inline std::uint32_t blendPixel(std::uint32_t p, std::uint32_t q, unsigned weight)
{
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned a = (p >> shift) & 0xFFu;
        const unsigned b = (q >> shift) & 0xFFu;
        result |= ((a * (weightOne - weight) + b * weight + 128) >> 8) << shift;
    }
    return result;
}

// The loops below run over a span of pixels a vector at a time; a span of at least one vector
// ends with the vector that ends with it, overlapping the one before (its pixels written twice,
// alike), so that no pixel is left to a scalar loop. Shorter spans take the scalar loop.

// out[i] = the blend of a[i] and b[i] with b's weight, for count pixels.
void blendRowPairSse2(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t* out,
                      int count, unsigned weight)
{
    if (count < 4) {
        for (int i = 0; i < count; ++i)
            out[i] = blendPixel(a[i], b[i], weight);
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightA = _mm_set1_epi16(short(weightOne - weight));
    const __m128i weightB = _mm_set1_epi16(short(weight));
    const __m128i half = _mm_set1_epi16(128);
    for (int i = 0; i < count;) {
        i = std::min(i, count - 4);
        const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), weightA),
                                    _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), weightB));
        __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), weightA),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(pb, zero), weightB));
        low = _mm_srli_epi16(_mm_add_epi16(low, half), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
        i += 4;
    }
}

// One picture pixel's two frame pixels (adjacent in the row) weighted, in 16-bit lanes.
inline __m128i weightedPair(const std::uint32_t* row, int first, const std::uint16_t* weights)
{
    const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first));
    return _mm_mullo_epi16(_mm_unpacklo_epi8(pair, _mm_setzero_si128()),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights)));
}

// Two picture pixels from their weighted pairs: each pair's halves added, rounded, in 16-bit
// lanes.
inline __m128i sumPairs(__m128i weighted0, __m128i weighted1)
{
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(weighted0, weighted1),
                                      _mm_unpackhi_epi64(weighted0, weighted1));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Picture pixels [i, i + 4) of a row blended along it (see blendColumnsSse2).
inline void blendFourColumns(const std::uint32_t* row, const int* first,
                             const std::uint16_t* laneWeights, std::uint32_t* out, int i)
{
    const std::uint16_t* weights = laneWeights + 8 * i;
    const __m128i low = sumPairs(weightedPair(row, first[i], weights),
                                 weightedPair(row, first[i + 1], weights + 8));
    const __m128i high = sumPairs(weightedPair(row, first[i + 2], weights + 16),
                                  weightedPair(row, first[i + 3], weights + 24));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
}

// The picture pixels from blendEnd to count: first[i] is the row's last pixel there, taken
// whole (its weight is 0), so that nothing past the row is read.
inline void copyLastColumns(const std::uint32_t* row, const int* first, std::uint32_t* out,
                            int blendEnd, int count)
{
    for (int i = blendEnd; i < count; ++i)
        out[i] = row[first[i]];
}

// out[i] = the blend of row[first[i]] and row[first[i] + 1] with the column weights of i, for
// count pixels; laneWeights holds eight lanes a column (see FrameScaler::columnWeights).
void blendColumnsSse2(const std::uint32_t* row, const int* first,
                      const std::uint16_t* laneWeights, std::uint32_t* out, int blendEnd,
                      int count)
{
    if (blendEnd < 4) {
        for (int i = 0; i < blendEnd; ++i)
            out[i] = blendPixel(row[first[i]], row[first[i] + 1], laneWeights[8 * i + 4]);
    } else {
        for (int i = 0; i < blendEnd; i += 4) {
            i = std::min(i, blendEnd - 4);
            blendFourColumns(row, first, laneWeights, out, i);
        }
    }
    copyLastColumns(row, first, out, blendEnd, count);
}

// Eight pixels of a and b blended with b's weights, one 16-bit weight a channel: weightLow
// for pixels 0, 1, 4 and 5, weightHigh for 2, 3, 6 and 7 (the order in which the unpacking
// of each 128-bit lane takes them). Each channel is ((a << 8) + 128 + (b - a) * weight) >> 8,
// which equals (a * (256 - weight) + b * weight + 128) >> 8: the sum stays within 16 bits,
// so the wrapping of the lanes' arithmetic leaves it exact. A byte of 128 unpacked below each
// byte of a gives (a << 8) + 128.
__attribute__((target("avx2"))) inline __m256i blendEight(__m256i a, __m256i b,
                                                          __m256i weightLow, __m256i weightHigh)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i half = _mm256_set1_epi8(char(128));
    const __m256i low = _mm256_add_epi16(
        _mm256_unpacklo_epi8(half, a),
        _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpacklo_epi8(b, zero),
                                            _mm256_unpacklo_epi8(a, zero)),
                           weightLow));
    const __m256i high = _mm256_add_epi16(
        _mm256_unpackhi_epi8(half, a),
        _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_unpackhi_epi8(b, zero),
                                            _mm256_unpackhi_epi8(a, zero)),
                           weightHigh));
    return _mm256_packus_epi16(_mm256_srli_epi16(low, 8), _mm256_srli_epi16(high, 8));
}

// blendRowPairSse2 eight pixels at a time.
__attribute__((target("avx2"))) void blendRowPairAvx2(const std::uint32_t* a,
                                                      const std::uint32_t* b,
                                                      std::uint32_t* out, int count,
                                                      unsigned weight)
{
    if (count < 8) {
        blendRowPairSse2(a, b, out, count, weight);
        return;
    }
    const __m256i weights = _mm256_set1_epi16(short(weight));
    for (int i = 0; i < count;) {
        i = std::min(i, count - 8);
        const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
        const __m256i pb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            blendEight(pa, pb, weights, weights));
        i += 8;
    }
}

// Picture pixels [i, i + 8) of a row blended along it when their frame pixels lie within eight
// neighbours that the row holds: those eight loaded at once and each picture pixel's pair taken
// from them. Returns false, doing nothing, when they do not (scaling down, or up by less than
// 8/7).
__attribute__((target("avx2"))) inline bool blendEightColumns(const std::uint32_t* row,
                                                              int rowLength, const int* first,
                                                              const std::uint16_t* weight,
                                                              std::uint32_t* out, int i)
{
    const int base = std::min(first[i], rowLength - 8);
    if (base < 0 || first[i + 7] + 1 - base > 7)
        return false;
    const __m256i window = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
    const __m256i left = _mm256_sub_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(first + i)), _mm256_set1_epi32(base));
    const __m256i a = _mm256_permutevar8x32_epi32(window, left);
    const __m256i b =
        _mm256_permutevar8x32_epi32(window, _mm256_add_epi32(left, _mm256_set1_epi32(1)));
    // The eight 16-bit weights in both 128-bit lanes, each spread over its pixel's channels.
    const __m256i weights = _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + i)));
    const __m256i spreadLow = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3,
                                               8, 9, 8, 9, 8, 9, 8, 9, 10, 11, 10, 11, 10, 11,
                                               10, 11);
    const __m256i spreadHigh = _mm256_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7,
                                                12, 13, 12, 13, 12, 13, 12, 13, 14, 15, 14, 15,
                                                14, 15, 14, 15);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        blendEight(a, b, _mm256_shuffle_epi8(weights, spreadLow),
                                   _mm256_shuffle_epi8(weights, spreadHigh)));
    return true;
}

// blendColumnsSse2 eight pixels at a time where blendEightColumns can; weight holds each
// column's weight, laneWeights the same in eight lanes for the SSE2 loop.
__attribute__((target("avx2"))) void blendColumnsAvx2(const std::uint32_t* row, int rowLength,
                                                      const int* first,
                                                      const std::uint16_t* weight,
                                                      const std::uint16_t* laneWeights,
                                                      std::uint32_t* out, int blendEnd,
                                                      int count)
{
    if (blendEnd < 8) {
        blendColumnsSse2(row, first, laneWeights, out, blendEnd, count);
        return;
    }
    for (int i = 0; i < blendEnd; i += 8) {
        i = std::min(i, blendEnd - 8);
        if (!blendEightColumns(row, rowLength, first, weight, out, i)) {
            blendFourColumns(row, first, laneWeights, out, i);
            blendFourColumns(row, first, laneWeights, out, i + 4);
        }
    }
    copyLastColumns(row, first, out, blendEnd, count);
}

// Whether the AVX2 loops run: the processor has AVX2, unless a test asked for SSE2 alone.
std::atomic<bool>& avx2InUse()
{
    static std::atomic<bool> inUse(__builtin_cpu_supports("avx2") != 0);
    return inUse;
}

// The rectangle [left, right) x [top, bottom); a null rectangle when it holds no pixel (a frame
// part that no picture pixel samples, as when scaling down a lot).
QRect rectOrEmpty(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return QRect();
    return QRect(left, top, right - left, bottom - top);
}

const std::uint32_t* pixels(const QImage& image, int y)
{
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
}

} // namespace

FrameScaler::Axis FrameScaler::Axis::make(int frameLength, int pictureLength)
{
    Axis axis;
    axis.first.resize(std::size_t(std::max(0, pictureLength)));
    axis.weight.resize(axis.first.size());
    for (int i = 0; i < pictureLength; ++i) {
        // The sampled position in 1/256 of a frame pixel, rounded to the nearest:
        // (i + 0.5) * frame / picture - 0.5.
        const qint64 position =
            (qint64(2 * i + 1) * frameLength * weightOne + pictureLength) /
                (qint64(2) * pictureLength) -
            weightOne / 2;
        int first = 0;
        int weight = 0;
        if (position > 0) {
            first = int(position / weightOne);
            weight = int(position % weightOne);
        }
        if (first >= frameLength - 1) {
            first = frameLength - 1;
            weight = 0;
        }
        axis.first[std::size_t(i)] = first;
        axis.weight[std::size_t(i)] = std::uint16_t(weight);
    }
    axis.blendEnd = int(std::partition_point(axis.first.begin(), axis.first.end(),
                                             [&](int f) { return f < frameLength - 1; }) -
                        axis.first.begin());
    return axis;
}

void FrameScaler::Axis::affected(int frameBegin, int frameEnd, int frameLength, int& begin,
                                 int& end) const
{
    // A picture pixel blends frame pixels first and first + 1 (clamped); both only grow
    // along the axis.
    const int lastFrame = frameLength - 1;
    const auto reaches = [&](int f) { return std::min(f + 1, lastFrame) >= frameBegin; };
    begin = int(std::partition_point(first.begin(), first.end(),
                                     [&](int f) { return !reaches(f); }) -
                first.begin());
    end = int(std::partition_point(first.begin(), first.end(),
                                   [&](int f) { return f < frameEnd; }) -
              first.begin());
}

void FrameScaler::setPictureSize(const QSize& size)
{
    if (size == pictureSize_)
        return;
    pictureSize_ = size;
    frameSize_ = QSize();
    picture_ = QImage();
}

void FrameScaler::reset()
{
    picture_ = QImage();
}

QRect FrameScaler::pictureRect(const QRect& framePart, const QSize& frameSize) const
{
    const bool made = frameSize == frameSize_ && !columns.first.empty();
    return affectedRect(framePart, frameSize, pictureSize_, made ? &columns : nullptr,
                        made ? &rows : nullptr);
}

QRect FrameScaler::pictureRect(const QRect& framePart, const QSize& frameSize,
                               const QSize& pictureSize)
{
    return affectedRect(framePart, frameSize, pictureSize, nullptr, nullptr);
}

QRect FrameScaler::affectedRect(const QRect& framePart, const QSize& frameSize,
                                const QSize& pictureSize, const Axis* columnAxis,
                                const Axis* rowAxis)
{
    const QRect part = framePart.intersected(QRect(QPoint(0, 0), frameSize));
    if (part.isEmpty() || pictureSize.isEmpty())
        return QRect();
    if (frameSize == pictureSize)
        return part;
    const Axis madeColumns = columnAxis ? Axis() : Axis::make(frameSize.width(), pictureSize.width());
    const Axis madeRows = rowAxis ? Axis() : Axis::make(frameSize.height(), pictureSize.height());
    int left = 0, right = 0, top = 0, bottom = 0;
    (columnAxis ? *columnAxis : madeColumns)
        .affected(part.left(), part.right() + 1, frameSize.width(), left, right);
    (rowAxis ? *rowAxis : madeRows)
        .affected(part.top(), part.bottom() + 1, frameSize.height(), top, bottom);
    return rectOrEmpty(left, top, right, bottom);
}

QRect FrameScaler::scale(const QImage& frame)
{
    return scale(frame, frame.rect());
}

QRect FrameScaler::scale(const QImage& givenFrame, const QRect& framePart)
{
    if (pictureSize_.isEmpty() || givenFrame.isNull())
        return QRect();
    const QImage frame =
        givenFrame.depth() == 32 ? givenFrame : givenFrame.convertToFormat(QImage::Format_RGB32);
    QRect area;
    if (!hasPicture() || frameSize_ != frame.size()) {
        makeTables(frame.size());
        picture_ = QImage(pictureSize_, QImage::Format_RGB32);
        area = picture_.rect();
    } else {
        area = pictureRect(framePart, frame.size());
        if (area.isEmpty())
            return QRect();
    }
    if (frame.size() == pictureSize_)
        copyRows(frame, area, &picture_, QPoint(0, 0));
    else
        scaleRows(frame, area, &picture_, QPoint(0, 0));
    return area;
}

QRect FrameScaler::scaleInto(const QImage& givenFrame, const QRect& area, QImage* target,
                             const QPoint& origin)
{
    if (pictureSize_.isEmpty() || givenFrame.isNull() || !target || target->depth() != 32)
        return QRect();
    const QRect within = area.intersected(QRect(QPoint(0, 0), pictureSize_))
                             .intersected(target->rect().translated(-origin));
    if (within.isEmpty())
        return QRect();
    const QImage frame =
        givenFrame.depth() == 32 ? givenFrame : givenFrame.convertToFormat(QImage::Format_RGB32);
    prepare(frame.size());
    if (frame.size() == pictureSize_)
        copyRows(frame, within, target, origin);
    else
        scaleRows(frame, within, target, origin);
    return within;
}

void FrameScaler::prepare(const QSize& frameSize)
{
    if (frameSize == frameSize_ && !columns.first.empty())
        return;
    picture_ = QImage();
    makeTables(frameSize);
}

void FrameScaler::makeTables(const QSize& frameSize)
{
    frameSize_ = frameSize;
    columns = Axis::make(frameSize.width(), pictureSize_.width());
    rows = Axis::make(frameSize.height(), pictureSize_.height());
    columnWeights.resize(columns.weight.size() * 8);
    for (std::size_t x = 0; x < columns.weight.size(); ++x) {
        const std::uint16_t weight = columns.weight[x];
        std::fill_n(columnWeights.begin() + std::ptrdiff_t(8 * x), 4,
                    std::uint16_t(weightOne - weight));
        std::fill_n(columnWeights.begin() + std::ptrdiff_t(8 * x + 4), 4, weight);
    }
    for (ScaledRow& row : scaledRows)
        row.pixels.assign(std::size_t(pictureSize_.width()), 0);
}

void FrameScaler::copyRows(const QImage& frame, const QRect& area, QImage* out,
                           const QPoint& origin)
{
    const std::size_t bytes = std::size_t(area.width()) * sizeof(std::uint32_t);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(out->scanLine(y + origin.y()) + (area.left() + origin.x()) * 4,
                    frame.constScanLine(y) + area.left() * 4, bytes);
}

bool FrameScaler::setAvx2Allowed(bool allowed)
{
    const bool inUse = allowed && __builtin_cpu_supports("avx2");
    avx2InUse().store(inUse, std::memory_order_relaxed);
    return inUse;
}

void FrameScaler::scaleRows(const QImage& frame, const QRect& area, QImage* out,
                            const QPoint& origin)
{
    // Each picture row blends two frame rows scaled along the row; a frame row serves the
    // picture rows between, so the last two are kept (for this frame and area only).
    for (ScaledRow& row : scaledRows)
        row.frameRow = -1;
    const bool avx2 = avx2InUse().load(std::memory_order_relaxed);
    const int lastRow = frameSize_.height() - 1;
    const int outStride = out->bytesPerLine();
    uchar* outBits = out->bits() + (area.left() + origin.x()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int top = rows.first[std::size_t(y)];
        const unsigned weight = rows.weight[std::size_t(y)];
        auto* pixelsOut = reinterpret_cast<std::uint32_t*>(outBits + (y + origin.y()) * outStride);
        const std::uint32_t* upper = scaledFrameRow(frame, top, area, -1, avx2) + area.left();
        if (weight == 0) {
            std::memcpy(pixelsOut, upper, std::size_t(area.width()) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* lower =
            scaledFrameRow(frame, std::min(top + 1, lastRow), area, top, avx2) + area.left();
        if (avx2)
            blendRowPairAvx2(upper, lower, pixelsOut, area.width(), weight);
        else
            blendRowPairSse2(upper, lower, pixelsOut, area.width(), weight);
    }
}

const std::uint32_t* FrameScaler::scaledFrameRow(const QImage& frame, int frameRow,
                                                 const QRect& area, int keptRow, bool avx2)
{
    for (const ScaledRow& row : scaledRows)
        if (row.frameRow == frameRow)
            return row.pixels.data();
    // Replaces the row that is not kept, the older one when neither is.
    ScaledRow* slot = &scaledRows[0];
    if (slot->frameRow == keptRow ||
        (scaledRows[1].frameRow != keptRow && scaledRows[1].frameRow < slot->frameRow))
        slot = &scaledRows[1];
    slot->frameRow = frameRow;
    const int left = area.left();
    const int blendEnd = std::max(left, std::min(area.right() + 1, columns.blendEnd)) - left;
    const std::uint32_t* row = pixels(frame, frameRow);
    const int* first = columns.first.data() + left;
    const std::uint16_t* laneWeights = columnWeights.data() + 8 * left;
    std::uint32_t* out = slot->pixels.data() + left;
    if (avx2)
        blendColumnsAvx2(row, frame.width(), first, columns.weight.data() + left, laneWeights,
                         out, blendEnd, area.width());
    else
        blendColumnsSse2(row, first, laneWeights, out, blendEnd, area.width());
    return slot->pixels.data();
}
