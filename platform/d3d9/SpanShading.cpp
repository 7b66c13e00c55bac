#include "platform/d3d9/SpanShading.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
// The AVX2 path is compiled under GCC's target pragma, which clang (the fuzz build) does not
// take: clang builds keep to the SSE2 path.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define OSTREL_SPAN_AVX2
#include <immintrin.h>
#endif

#define OSTREL_ALWAYS_INLINE __attribute__((always_inline))

namespace span {

namespace {

// a × b / 255 rounded to nearest, for a and b from 0 to 255.
inline uint32_t mul255(uint32_t a, uint32_t b)
{
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Linear interpolation of two colours per channel with a weight f from 0 to 255 for c1.
inline uint32_t lerpColour(uint32_t c0, uint32_t c1, uint32_t f)
{
    const uint32_t g = 256 - f;
    const uint32_t rb = (((c0 & 0x00FF00FF) * g + (c1 & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    const uint32_t ag = (((c0 >> 8) & 0x00FF00FF) * g + ((c1 >> 8) & 0x00FF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}
OSTREL_ALWAYS_INLINE inline const uint32_t* texelRow(const Setup& setup, int j)
{
    return setup.state->texels + std::size_t(j) * setup.state->textureWidth;
}

// Samplers: one texel (0xAARRGGBB) for each pixel of a span, left to right.
struct NoSampler
{
    NoSampler(const Setup&, int, int, int, int64_t) {}
    uint32_t fetch() { return 0xFF000000; }
};

struct PointSampler
{
    const Setup& setup;
    PlaneValue s;
    PlaneValue t;
    const uint32_t* texels;
    int64_t width;
    bool inside; // every sample of the span lies on the texture: no addressing needed
    PointSampler(const Setup& st, int y, int x0, int x1, int64_t)
        : setup(st),
          s(planeAt(st.s, st, x0, y)),
          t(planeAt(st.t, st, x0, y)),
          texels(st.state->texels),
          width(st.state->textureWidth)
    {
        // Coordinates are linear along the span: its ends bound them.
        const int64_t sEnd = planeAt(st.s, st, x1 - 1, y).q >> fractionBits;
        const int64_t tEnd = planeAt(st.t, st, x1 - 1, y).q >> fractionBits;
        const int64_t sStart = s.q >> fractionBits;
        const int64_t tStart = t.q >> fractionBits;
        const int64_t height = st.state->textureHeight;
        inside = std::min(sStart, sEnd) >= 0 && std::max(sStart, sEnd) < width
                 && std::min(tStart, tEnd) >= 0 && std::max(tStart, tEnd) < height;
    }
    uint32_t fetch()
    {
        int64_t i = s.q >> fractionBits;
        int64_t j = t.q >> fractionBits;
        if (!inside) {
            const RasterState& state = *setup.state;
            i = addressTexel(i, state.textureWidth, state.addressU);
            j = addressTexel(j, state.textureHeight, state.addressV);
        }
        step(s, setup.s.dqx, setup.s.drx, setup.s.d);
        step(t, setup.t.dqx, setup.t.drx, setup.t.d);
        return texels[j * width + i] | setup.alphaOr;
    }
};

struct LinearSampler
{
    const Setup& setup;
    PlaneValue s;
    PlaneValue t;
    LinearSampler(const Setup& st, int y, int x0, int, int64_t)
        : setup(st), s(planeAt(st.s, st, x0, y)), t(planeAt(st.t, st, x0, y))
    {
    }
    uint32_t fetch()
    {
        const RasterState& state = *setup.state;
        const int64_t sq = s.q - halfUnit;
        const int64_t tq = t.q - halfUnit;
        const int64_t si = sq >> fractionBits;
        const int64_t ti = tq >> fractionBits;
        const uint32_t fs = uint32_t(sq >> (fractionBits - 8)) & 0xFF;
        const uint32_t ft = uint32_t(tq >> (fractionBits - 8)) & 0xFF;
        const int i0 = addressTexel(si, state.textureWidth, state.addressU);
        const int i1 = addressTexel(si + 1, state.textureWidth, state.addressU);
        const uint32_t* row0 = texelRow(setup, addressTexel(ti, state.textureHeight, state.addressV));
        const uint32_t* row1 = texelRow(setup, addressTexel(ti + 1, state.textureHeight, state.addressV));
        step(s, setup.s.dqx, setup.s.drx, setup.s.d);
        step(t, setup.t.dqx, setup.t.drx, setup.t.d);
        const uint32_t top = lerpColour(row0[i0] | setup.alphaOr, row0[i1] | setup.alphaOr, fs);
        const uint32_t bottom = lerpColour(row1[i0] | setup.alphaOr, row1[i1] | setup.alphaOr, fs);
        return lerpColour(top, bottom, ft);
    }
};



// The texel row for point sampling at texel row coordinate rowT (fixed point).
OSTREL_ALWAYS_INLINE inline const uint32_t* rectangleTexelRow(const Setup& setup, int64_t rowT)
{
    const int64_t j = rowT >> fractionBits;
    const int height = setup.state->textureHeight;
    return texelRow(setup, j >= 0 && j < height ? int(j) : addressTexel(j, height, setup.state->addressV));
}

// The texel rows of a rectangle's pixel rows from its first on, at a column offset, with
// all they depend on held by value: a loop that writes pixels would otherwise read the
// set-up again for every row, as a pixel store could alias it.
class TexelRows
{
public:
    OSTREL_ALWAYS_INLINE TexelRows(const Setup& setup, int column)
        : texels(setup.state->texels + column), width(std::size_t(setup.state->textureWidth)),
          height(setup.state->textureHeight), addressV(setup.state->addressV),
          dq(setup.t.dqy), dr(setup.t.dry), d(setup.t.d), t(setup.rowStart)
    {
    }

    // True when every one of the next rows texel rows lies inside the texture, so that
    // current() needs no addressing: the rows move linearly, so their ends tell.
    OSTREL_ALWAYS_INLINE bool inside(int rows) const
    {
        PlaneValue last = t;
        last.q += dq * (rows - 1);
        last.r += dr * (rows - 1);
        if (last.r >= d) // no division where nothing carries, as in planeAt: it is slow
            last.q += last.r / d;
        const int64_t first = t.q >> fractionBits, end = last.q >> fractionBits;
        return first >= 0 && first < height && end >= 0 && end < height;
    }

    // The current row's texels; when addressed, a row outside the texture is found by the
    // texture's address mode.
    template <bool addressed>
    OSTREL_ALWAYS_INLINE const uint32_t* current() const
    {
        const int64_t j = t.q >> fractionBits;
        if (!addressed)
            return texels + std::size_t(j) * width;
        return texels + std::size_t(j >= 0 && j < height ? int(j) : addressTexel(j, height, addressV)) * width;
    }

    OSTREL_ALWAYS_INLINE void next() { step(t, dq, dr, d); }

private:
    const uint32_t* texels;
    std::size_t width;
    int height;
    DWORD addressV;
    int64_t dq;
    int64_t dr;
    int64_t d;
    PlaneValue t;
};

struct PointTableSampler
{
    const uint32_t* row;
    const int* column;
    uint32_t alphaOr;
    OSTREL_ALWAYS_INLINE PointTableSampler(const Setup& st, int, int x0, int, int64_t rowT)
        : row(rectangleTexelRow(st, rowT)), column(st.column0.data() + (x0 - st.tableX)), alphaOr(st.alphaOr)
    {
    }
    uint32_t fetch() { return row[*column++] | alphaOr; }
};

struct ContiguousSampler
{
    const uint32_t* texel;
    uint32_t alphaOr;
    OSTREL_ALWAYS_INLINE ContiguousSampler(const Setup& st, int, int x0, int, int64_t rowT)
        : texel(rectangleTexelRow(st, rowT) + st.contiguousStart + (x0 - st.tableX)),
          alphaOr(st.alphaOr)
    {
    }
    uint32_t fetch() { return *texel++ | alphaOr; }
};

struct LinearTableSampler
{
    const uint32_t* row0;
    const uint32_t* row1;
    uint32_t weight;
    const int* column0;
    const int* column1;
    const uint32_t* columnWeight;
    uint32_t alphaOr;
    OSTREL_ALWAYS_INLINE LinearTableSampler(const Setup& st, int, int x0, int, int64_t rowT) : alphaOr(st.alphaOr)
    {
        const RasterState& state = *st.state;
        const int64_t t = rowT - halfUnit;
        const int64_t ti = t >> fractionBits;
        row0 = texelRow(st, addressTexel(ti, state.textureHeight, state.addressV));
        row1 = texelRow(st, addressTexel(ti + 1, state.textureHeight, state.addressV));
        weight = uint32_t(t >> (fractionBits - 8)) & 0xFF;
        const int offset = x0 - st.tableX;
        column0 = st.column0.data() + offset;
        column1 = st.column1.data() + offset;
        columnWeight = st.columnWeight.data() + offset;
    }
    uint32_t fetch()
    {
        const int i0 = *column0++;
        const int i1 = *column1++;
        const uint32_t f = *columnWeight++;
        const uint32_t top = lerpColour(row0[i0] | alphaOr, row0[i1] | alphaOr, f);
        if (weight == 0)
            return top;
        const uint32_t bottom = lerpColour(row1[i0] | alphaOr, row1[i1] | alphaOr, f);
        return lerpColour(top, bottom, weight);
    }
};

// One channel of a texture-stage operation.
uint32_t applyOperation(DWORD op, uint32_t a, uint32_t b)
{
    switch (op) {
    case D3DTOP_SELECTARG1:
        return a;
    case D3DTOP_SELECTARG2:
        return b;
    case D3DTOP_MODULATE:
        return mul255(a, b);
    case D3DTOP_MODULATE2X:
        return std::min<uint32_t>(255, 2 * mul255(a, b));
    case D3DTOP_MODULATE4X:
        return std::min<uint32_t>(255, 4 * mul255(a, b));
    case D3DTOP_ADD:
        return std::min<uint32_t>(255, a + b);
    default:
        return a;
    }
}

uint32_t argumentColour(DWORD argument, uint32_t texel, uint32_t diffuse, uint32_t factor)
{
    switch (argument & 0xF) {
    case D3DTA_TEXTURE:
        return texel;
    case D3DTA_TFACTOR:
        return factor;
    default:
        return diffuse;
    }
}

// Texture stage 0 in full: colour and alpha operations over their arguments.
uint32_t combineGeneric(const RasterState& state, uint32_t texel, uint32_t diffuse)
{
    if (state.colourOp == D3DTOP_DISABLE)
        return diffuse;
    const uint32_t c1 = argumentColour(state.colourArg1, texel, diffuse, state.textureFactor);
    const uint32_t c2 = argumentColour(state.colourArg2, texel, diffuse, state.textureFactor);
    uint32_t alpha = channel(diffuse, 24);
    if (state.alphaOp != D3DTOP_DISABLE) {
        const uint32_t a1 = argumentColour(state.alphaArg1, texel, diffuse, state.textureFactor);
        const uint32_t a2 = argumentColour(state.alphaArg2, texel, diffuse, state.textureFactor);
        alpha = applyOperation(state.alphaOp, channel(a1, 24), channel(a2, 24));
    }
    return pack(alpha, applyOperation(state.colourOp, channel(c1, 16), channel(c2, 16)),
                applyOperation(state.colourOp, channel(c1, 8), channel(c2, 8)),
                applyOperation(state.colourOp, channel(c1, 0), channel(c2, 0)));
}

uint32_t modulate(uint32_t a, uint32_t b)
{
    return pack(mul255(channel(a, 24), channel(b, 24)), mul255(channel(a, 16), channel(b, 16)),
                mul255(channel(a, 8), channel(b, 8)), mul255(channel(a, 0), channel(b, 0)));
}

uint32_t blendFactor(DWORD factor, uint32_t source, uint32_t sourceAlpha, uint32_t dest)
{
    switch (factor) {
    case D3DBLEND_ZERO:
        return 0;
    case D3DBLEND_SRCCOLOR:
        return source;
    case D3DBLEND_INVSRCCOLOR:
        return 255 - source;
    case D3DBLEND_SRCALPHA:
        return sourceAlpha;
    case D3DBLEND_INVSRCALPHA:
        return 255 - sourceAlpha;
    case D3DBLEND_DESTALPHA:
        return 255;
    case D3DBLEND_INVDESTALPHA:
        return 0;
    case D3DBLEND_DESTCOLOR:
        return dest;
    case D3DBLEND_INVDESTCOLOR:
        return 255 - dest;
    default:
        return 255;
    }
}

uint32_t blendChannel(const RasterState& state, uint32_t source, uint32_t sourceAlpha, uint32_t dest)
{
    const uint32_t s = mul255(source, blendFactor(state.sourceBlend, source, sourceAlpha, dest));
    const uint32_t d = mul255(dest, blendFactor(state.destBlend, source, sourceAlpha, dest));
    switch (state.blendOp) {
    case D3DBLENDOP_SUBTRACT:
        return s > d ? s - d : 0;
    case D3DBLENDOP_REVSUBTRACT:
        return d > s ? d - s : 0;
    case D3DBLENDOP_MIN:
        return std::min(source, dest);
    case D3DBLENDOP_MAX:
        return std::max(source, dest);
    default:
        return std::min<uint32_t>(255, s + d);
    }
}

uint32_t blendGeneric(const RasterState& state, uint32_t source, uint32_t dest)
{
    const uint32_t alpha = channel(source, 24);
    return pack(0xFF, blendChannel(state, channel(source, 16), alpha, channel(dest, 16)),
                blendChannel(state, channel(source, 8), alpha, channel(dest, 8)),
                blendChannel(state, channel(source, 0), alpha, channel(dest, 0)));
}

// source × alpha + dest × (1 - alpha) per channel, rounded; two channels per multiply.
inline uint32_t blendSourceOver(uint32_t source, uint32_t dest)
{
    const uint32_t alpha = source >> 24;
    if (alpha == 255)
        return source | 0xFF000000;
    if (alpha == 0)
        return dest;
    const uint32_t inverse = 255 - alpha;
    uint32_t rb = (source & 0x00FF00FF) * alpha + (dest & 0x00FF00FF) * inverse + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t g = ((source >> 8) & 0xFF) * alpha + ((dest >> 8) & 0xFF) * inverse + 0x80;
    g = ((g + (g >> 8)) >> 8) & 0xFF;
    return 0xFF000000 | rb | (g << 8);
}

// Gouraud colour along a span.
struct ColourWalker
{
    const Setup& setup;
    PlaneValue value[4];
    ColourWalker(const Setup& st, int y, int x0) : setup(st)
    {
        if (st.gouraud)
            for (int c = 0; c < 4; ++c)
                value[c] = planeAt(st.colour[c], st, x0, y);
    }
    uint32_t next()
    {
        uint32_t result = 0;
        for (int c = 0; c < 4; ++c) {
            const int64_t v = (value[c].q + halfUnit) >> fractionBits;
            result = (result << 8) | uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v));
            step(value[c], setup.colour[c].dqx, setup.colour[c].drx, setup.colour[c].d);
        }
        return result;
    }
};

// One pixel of a span: the texture stage's colour blended into the target pixel.
template <class Sampler, int combine, int blend>
inline void shadePixel(const Setup& setup, Sampler& sampler, ColourWalker& walker, uint32_t* target)
{
    uint32_t colour;
    if (combine == CombineTexture)
        colour = sampler.fetch();
    else if (combine == CombineModulate)
        colour = modulate(sampler.fetch(), setup.diffuse);
    else if (combine == CombineDiffuse)
        colour = setup.diffuse;
    else
        colour = combineGeneric(*setup.state, sampler.fetch(),
                                setup.gouraud ? walker.next() : setup.diffuse);

    if (blend == BlendReplace)
        *target = colour | 0xFF000000;
    else if (blend == BlendSourceOver)
        *target = blendSourceOver(colour, *target);
    else
        *target = blendGeneric(*setup.state, colour, *target);
}

// Moves to the next row of a span call: the row's pixels, its y and the texel row
// coordinate t of rectangles.
OSTREL_ALWAYS_INLINE inline void nextRow(const Setup& setup, uint32_t*& row, qsizetype stride, int& y, PlaneValue& t)
{
    row += stride;
    ++y;
    step(t, setup.t.dqy, setup.t.dry, setup.t.d);
}

template <class Sampler, int combine, int blend>
void shadeSpanScalar(const Setup& setup, uint32_t* row, qsizetype stride, int y, int rows, int x0,
                     int x1)
{
    PlaneValue t = setup.rowStart;
    for (int i = 0; i < rows; ++i, nextRow(setup, row, stride, y, t)) {
        Sampler sampler(setup, y, x0, x1, t.q);
        ColourWalker walker(setup, y, x0);
        for (int x = x0; x < x1; ++x)
            shadePixel<Sampler, combine, blend>(setup, sampler, walker, row + x);
    }
}

#ifdef __SSE2__
// Four pixels at once, with exactly the arithmetic of the single-pixel functions.

template <class Sampler>
inline __m128i fetch4(Sampler& sampler)
{
    const uint32_t t0 = sampler.fetch();
    const uint32_t t1 = sampler.fetch();
    const uint32_t t2 = sampler.fetch();
    const uint32_t t3 = sampler.fetch();
    return _mm_setr_epi32(int(t0), int(t1), int(t2), int(t3));
}

template <>
inline __m128i fetch4(ContiguousSampler& sampler)
{
    const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sampler.texel));
    sampler.texel += 4;
    return _mm_or_si128(texels, _mm_set1_epi32(int(sampler.alphaOr)));
}

// t / 255 rounded per 16-bit lane, for t up to 65025: ((t + 128) * 257) >> 16, which equals
// the single-pixel (u + (u >> 8)) >> 8 with u = t + 128.
OSTREL_ALWAYS_INLINE inline __m128i divide255(__m128i t)
{
    return _mm_mulhi_epu16(_mm_add_epi16(t, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

OSTREL_ALWAYS_INLINE inline __m128i modulate4(__m128i colours, uint32_t diffuse)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_unpacklo_epi8(_mm_set1_epi32(int(diffuse)), zero);
    const __m128i low = divide255(_mm_mullo_epi16(_mm_unpacklo_epi8(colours, zero), factor));
    const __m128i high = divide255(_mm_mullo_epi16(_mm_unpackhi_epi8(colours, zero), factor));
    return _mm_packus_epi16(low, high);
}

// Blends four pixels into target with two channels in each 32-bit lane (red and blue, then
// alpha and green), so no unpacking is needed.
OSTREL_ALWAYS_INLINE inline void blendSourceOver4(__m128i source, __m128i* target)
{
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    const __m128i alphaBits = _mm_and_si128(source, alphaMask);
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alphaBits, alphaMask));
    if (opaque == 0xFFFF) { // written without reading the target
        _mm_storeu_si128(target, source);
        return;
    }
    if (opaque == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(alphaBits, _mm_setzero_si128())) == 0xFFFF)
        return; // every alpha 0: the target stays
    const __m128i dest = _mm_loadu_si128(target);
    const __m128i channelMask = _mm_set1_epi32(0x00FF00FF);
    // The high byte of each 16-bit half is alpha or green: a 16-bit shift needs no mask.
    const __m128i sourceRB = _mm_and_si128(source, channelMask);
    const __m128i sourceAG = _mm_srli_epi16(source, 8);
    const __m128i destRB = _mm_and_si128(dest, channelMask);
    const __m128i destAG = _mm_srli_epi16(dest, 8);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sourceAG, _MM_SHUFFLE(3, 3, 1, 1)),
                                              _MM_SHUFFLE(3, 3, 1, 1));
    const __m128i inverse = _mm_xor_si128(alpha, channelMask); // 255 - alpha
    const __m128i rb = divide255(
        _mm_add_epi16(_mm_mullo_epi16(sourceRB, alpha), _mm_mullo_epi16(destRB, inverse)));
    const __m128i ag = divide255(
        _mm_add_epi16(_mm_mullo_epi16(sourceAG, alpha), _mm_mullo_epi16(destAG, inverse)));
    _mm_storeu_si128(target, _mm_or_si128(_mm_or_si128(rb, _mm_slli_epi32(ag, 8)), alphaMask));
}

template <class Sampler, int combine, int blend>
inline void shadeFour(const Setup& setup, Sampler& sampler, uint32_t* target)
{
    __m128i colour;
    if (combine == CombineDiffuse)
        colour = _mm_set1_epi32(int(setup.diffuse));
    else if (combine == CombineModulate)
        colour = modulate4(fetch4(sampler), setup.diffuse);
    else
        colour = fetch4(sampler);
    auto* pixels = reinterpret_cast<__m128i*>(target);
    if (blend == BlendReplace)
        _mm_storeu_si128(pixels, _mm_or_si128(colour, _mm_set1_epi32(int(0xFF000000u))));
    else
        blendSourceOver4(colour, pixels);
}
#endif

template <class Sampler, int combine, int blend>
void shadeSpan(const Setup& setup, uint32_t* row, qsizetype stride, int y, int rows, int x0, int x1)
{
    PlaneValue t = setup.rowStart;
    for (int i = 0; i < rows; ++i, nextRow(setup, row, stride, y, t)) {
        Sampler sampler(setup, y, x0, x1, t.q);
        ColourWalker walker(setup, y, x0);
        int x = x0;
#ifdef __SSE2__
        if (combine != CombineGeneric && blend != BlendGeneric)
            for (; x + 4 <= x1; x += 4)
                shadeFour<Sampler, combine, blend>(setup, sampler, row + x);
#endif
        for (; x < x1; ++x)
            shadePixel<Sampler, combine, blend>(setup, sampler, walker, row + x);
    }
}

#ifdef OSTREL_SPAN_AVX2
#pragma GCC push_options
#pragma GCC target("avx2")
// Eight pixels at once where the processor has AVX2; the same arithmetic again.

template <class Sampler>
inline __m256i fetch8(Sampler& sampler)
{
    const __m128i low = fetch4(sampler);
    const __m128i high = fetch4(sampler);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

template <>
inline __m256i fetch8(ContiguousSampler& sampler)
{
    const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sampler.texel));
    sampler.texel += 8;
    return _mm256_or_si256(texels, _mm256_set1_epi32(int(sampler.alphaOr)));
}

// t / 255 rounded per 16-bit lane, for t up to 65025: ((t + 128) * 257) >> 16.
OSTREL_ALWAYS_INLINE inline __m256i divide255x8(__m256i t)
{
    return _mm256_mulhi_epu16(_mm256_add_epi16(t, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

OSTREL_ALWAYS_INLINE inline __m256i modulate8(__m256i colours, uint32_t diffuse)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i factor = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(diffuse)), zero);
    const __m256i low = divide255x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(colours, zero), factor));
    const __m256i high = divide255x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(colours, zero), factor));
    return _mm256_packus_epi16(low, high);
}

// The byte shuffle (within 128 bits) that puts each pixel's alpha in all four of its bytes.
OSTREL_ALWAYS_INLINE inline __m128i alphaShuffle()
{
    return _mm_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
}

// The vector blends find t = source × alpha + dest × (255 - alpha) per channel with one
// multiply-add of byte pairs: the weights alpha and 255 - alpha (unsigned) times the source
// and dest channels moved down by 128 (signed). That sum is t - 32640, from -32640 to 32385,
// so it never saturates 16 signed bits. Alpha enters as 255 on both sides: the result is
// opaque with no further instruction.

// source × alpha + dest × (1 - alpha) for eight pixels.
OSTREL_ALWAYS_INLINE inline __m256i sourceOver8(__m256i source, __m256i dest)
{
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i bias = _mm256_set1_epi8(char(0x80));
    const __m256i alpha = _mm256_shuffle_epi8(source, _mm256_broadcastsi128_si256(alphaShuffle()));
    const __m256i inverse = _mm256_xor_si256(alpha, _mm256_set1_epi8(char(0xFF))); // 255 - alpha
    const __m256i s = _mm256_xor_si256(_mm256_or_si256(source, alphaMask), bias);
    const __m256i d = _mm256_xor_si256(_mm256_or_si256(dest, alphaMask), bias);
    const __m256i low =
        _mm256_maddubs_epi16(_mm256_unpacklo_epi8(alpha, inverse), _mm256_unpacklo_epi8(s, d));
    const __m256i high =
        _mm256_maddubs_epi16(_mm256_unpackhi_epi8(alpha, inverse), _mm256_unpackhi_epi8(s, d));
    const __m256i offset = _mm256_set1_epi16(32640);
    return _mm256_packus_epi16(divide255x8(_mm256_add_epi16(low, offset)),
                               divide255x8(_mm256_add_epi16(high, offset)));
}

// Blends eight pixels into target.
OSTREL_ALWAYS_INLINE inline void blendSourceOver8(__m256i source, __m256i* target)
{
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    if (_mm256_testc_si256(source, alphaMask)) { // every alpha 255: no need to read the target
        _mm256_storeu_si256(target, source);
        return;
    }
    if (_mm256_testz_si256(source, alphaMask)) // every alpha 0: the target stays
        return;
    _mm256_storeu_si256(target, sourceOver8(source, _mm256_loadu_si256(target)));
}

// Eight pixels from eight texels: the texture stage's colour blended into target.
template <int combine, int blend>
OSTREL_ALWAYS_INLINE inline void shadeEight(uint32_t diffuse, __m256i texels, uint32_t* target)
{
    __m256i colour;
    if (combine == CombineDiffuse)
        colour = _mm256_set1_epi32(int(diffuse));
    else if (combine == CombineModulate)
        colour = modulate8(texels, diffuse);
    else
        colour = texels;
    auto* pixels = reinterpret_cast<__m256i*>(target);
    if (blend == BlendReplace)
        _mm256_storeu_si256(pixels, _mm256_or_si256(colour, _mm256_set1_epi32(int(0xFF000000u))));
    else
        blendSourceOver8(colour, pixels);
}

template <class Sampler, int combine, int blend>
void shadeSpanAvx2(const Setup& setup, uint32_t* row, qsizetype stride, int y, int rows, int x0,
                   int x1)
{
    PlaneValue t = setup.rowStart;
    for (int i = 0; i < rows; ++i, nextRow(setup, row, stride, y, t)) {
        Sampler sampler(setup, y, x0, x1, t.q);
        ColourWalker walker(setup, y, x0);
        int x = x0;
        for (; x + 8 <= x1; x += 8)
            shadeEight<combine, blend>(setup.diffuse, combine == CombineDiffuse ? __m256i{} : fetch8(sampler),
                                       row + x);
        for (; x + 4 <= x1; x += 4)
            shadeFour<Sampler, combine, blend>(setup, sampler, row + x);
        for (; x < x1; ++x)
            shadePixel<Sampler, combine, blend>(setup, sampler, walker, row + x);
    }
}

// True when a texel of the row x0 to x1 - 1 lies outside the texture. Coordinates are
// linear along the span: its ends bound them.
bool rowLeavesTexture(const Setup& setup, int y, int x0, int x1)
{
    const RasterState& state = *setup.state;
    const auto within = [&](const Plane& p, int n) {
        const int64_t first = planeAt(p, setup, x0, y).q >> fractionBits;
        const int64_t last = planeAt(p, setup, x1 - 1, y).q >> fractionBits;
        return std::min(first, last) >= 0 && std::max(first, last) < n;
    };
    return !(within(setup.s, state.textureWidth) && within(setup.t, state.textureHeight));
}

// True when a lane of the row x0 to x1 - 1 may read a texel outside the texture under
// wrapping or mirroring, so each lane needs addressing on its own; clamped lanes are clamped
// together, which is told without a call.
OSTREL_ALWAYS_INLINE inline bool needsLaneAddressing(const Setup& setup, int y, int x0, int x1)
{
    const RasterState& state = *setup.state;
    const auto clamps = [](DWORD mode) { return mode != D3DTADDRESS_WRAP && mode != D3DTADDRESS_MIRROR; };
    return !(clamps(state.addressU) && clamps(state.addressV)) && rowLeavesTexture(setup, y, x0, x1);
}

// Addresses the texel columns is and rows js of count lanes one by one (wrapping, mirroring
// or clamping each as the sampler says).
inline void addressEachLane(const RasterState& state, int32_t* is, int32_t* js, int count)
{
    for (int k = 0; k < count; ++k) {
        is[k] = addressTexel(is[k], state.textureWidth, state.addressU);
        js[k] = addressTexel(js[k], state.textureHeight, state.addressV);
    }
}

// One coordinate plane in eight lanes of 32 bits: the values q + r / d at eight neighbouring
// pixels, stepped eight pixels at a time with exactly the carries of step().
struct SteppedLanes
{
    __m256i q;
    __m256i r;

    OSTREL_ALWAYS_INLINE SteppedLanes(const Plane& plane, const SteppedPlane& stepped,
                                      const Setup& setup, int x, int y)
    {
        const PlaneValue v = planeAt(plane, setup, x, y);
        q = _mm256_set1_epi32(int32_t(v.q));
        r = _mm256_set1_epi32(int32_t(v.r));
        add(stepped, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(stepped.laneQ)),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(stepped.laneR)));
    }

    // The texel index (the integer part) of each lane.
    OSTREL_ALWAYS_INLINE __m256i index() const { return _mm256_srai_epi32(q, fractionBits); }

    OSTREL_ALWAYS_INLINE void advance(const SteppedPlane& stepped)
    {
        add(stepped, _mm256_set1_epi32(stepped.dq8), _mm256_set1_epi32(int(stepped.dr8)));
    }

private:
    // Adds a step (dq, dr) with dr < d to every lane, as step() does.
    OSTREL_ALWAYS_INLINE void add(const SteppedPlane& stepped, __m256i dq, __m256i dr)
    {
        const __m256i d = _mm256_set1_epi32(int(stepped.d));
        const __m256i sum = _mm256_add_epi32(r, dr);
        // sum < 2d < 2^32: an unsigned comparison tells whether it carries.
        const __m256i carry = _mm256_cmpeq_epi32(_mm256_max_epu32(sum, d), sum);
        r = _mm256_sub_epi32(sum, _mm256_and_si256(carry, d));
        q = _mm256_sub_epi32(_mm256_add_epi32(q, dq), carry);
    }
};

// Point sampling along the planes, eight texels at a time: the texels PointSampler fetches,
// with 32-bit lanes and one gather. Lanes past the span's end read clamped texels that are
// never stored.
struct SteppedPointSampler
{
    const Setup& setup;
    SteppedLanes s;
    SteppedLanes t;
    bool laneAddressing; // some lane may need wrapping or mirroring: address each lane alone

    OSTREL_ALWAYS_INLINE SteppedPointSampler(const Setup& st, int y, int x0, int x1)
        : setup(st), s(st.s, st.steppedS, st, x0, y), t(st.t, st.steppedT, st, x0, y),
          laneAddressing(needsLaneAddressing(st, y, x0, x1))
    {
    }

    OSTREL_ALWAYS_INLINE __m256i fetch8()
    {
        const RasterState& state = *setup.state;
        __m256i i = s.index();
        __m256i j = t.index();
        if (laneAddressing) {
            alignas(32) int32_t is[8], js[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(is), i);
            _mm256_store_si256(reinterpret_cast<__m256i*>(js), j);
            addressEachLane(state, is, js, 8);
            i = _mm256_load_si256(reinterpret_cast<const __m256i*>(is));
            j = _mm256_load_si256(reinterpret_cast<const __m256i*>(js));
        } else {
            const __m256i zero = _mm256_setzero_si256();
            i = _mm256_min_epi32(_mm256_max_epi32(i, zero), _mm256_set1_epi32(state.textureWidth - 1));
            j = _mm256_min_epi32(_mm256_max_epi32(j, zero), _mm256_set1_epi32(state.textureHeight - 1));
        }
        s.advance(setup.steppedS);
        t.advance(setup.steppedT);
        const __m256i offsets =
            _mm256_add_epi32(_mm256_mullo_epi32(j, _mm256_set1_epi32(state.textureWidth)), i);
        const __m256i texels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(state.texels),
                                                      offsets, 4);
        return _mm256_or_si256(texels, _mm256_set1_epi32(int(setup.alphaOr)));
    }
};

// A row of a triangle point sampled with SteppedPointSampler; the last, partial group of
// eight is shaded on a copy of its pixels, so that the same arithmetic runs on every pixel.
template <int combine, int blend>
void shadeSteppedSpanAvx2(const Setup& setup, uint32_t* row, qsizetype, int y, int, int x0, int x1)
{
    SteppedPointSampler sampler(setup, y, x0, x1);
    int x = x0;
    for (; x + 8 <= x1; x += 8)
        shadeEight<combine, blend>(setup.diffuse, sampler.fetch8(), row + x);
    if (x < x1) {
        alignas(32) uint32_t pixels[8] = {};
        const std::size_t bytes = std::size_t(x1 - x) * sizeof(uint32_t);
        std::memcpy(pixels, row + x, bytes);
        shadeEight<combine, blend>(setup.diffuse, sampler.fetch8(), pixels);
        std::memcpy(row + x, pixels, bytes);
    }
}

#pragma GCC pop_options

#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl")
// GCC 12's AVX-512 headers start results from _mm512_undefined_epi32(), which its flow
// analysis takes for a read of an uninitialised value.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// Sixteen pixels at once where the processor has AVX-512 (BW): the same arithmetic again, in
// half the instructions of two groups of eight.

template <class Sampler>
inline __m512i fetch16(Sampler& sampler)
{
    const __m256i low = fetch8(sampler);
    const __m256i high = fetch8(sampler);
    return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

// t / 255 rounded per 16-bit lane, for t up to 65025: ((t + 128) * 257) >> 16.
OSTREL_ALWAYS_INLINE inline __m512i divide255x16(__m512i t)
{
    return _mm512_mulhi_epu16(_mm512_add_epi16(t, _mm512_set1_epi16(128)), _mm512_set1_epi16(257));
}

OSTREL_ALWAYS_INLINE inline __m512i modulate16(__m512i colours, uint32_t diffuse)
{
    const __m512i zero = _mm512_setzero_si512();
    const __m512i factor = _mm512_unpacklo_epi8(_mm512_set1_epi32(int(diffuse)), zero);
    const __m512i low = divide255x16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(colours, zero), factor));
    const __m512i high = divide255x16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(colours, zero), factor));
    return _mm512_packus_epi16(low, high);
}

// source × alpha + dest × (1 - alpha) for sixteen pixels, as sourceOver8.
OSTREL_ALWAYS_INLINE inline __m512i sourceOver16(__m512i source, __m512i dest)
{
    const __m512i alphaMask = _mm512_set1_epi32(int(0xFF000000u));
    const __m512i bias = _mm512_set1_epi8(char(0x80));
    const __m512i alpha = _mm512_shuffle_epi8(source, _mm512_broadcast_i32x4(alphaShuffle()));
    const __m512i inverse = _mm512_xor_si512(alpha, _mm512_set1_epi8(char(0xFF))); // 255 - alpha
    const __m512i s = _mm512_xor_si512(_mm512_or_si512(source, alphaMask), bias);
    const __m512i d = _mm512_xor_si512(_mm512_or_si512(dest, alphaMask), bias);
    const __m512i low =
        _mm512_maddubs_epi16(_mm512_unpacklo_epi8(alpha, inverse), _mm512_unpacklo_epi8(s, d));
    const __m512i high =
        _mm512_maddubs_epi16(_mm512_unpackhi_epi8(alpha, inverse), _mm512_unpackhi_epi8(s, d));
    const __m512i offset = _mm512_set1_epi16(32640);
    return _mm512_packus_epi16(divide255x16(_mm512_add_epi16(low, offset)),
                               divide255x16(_mm512_add_epi16(high, offset)));
}

// Blends the pixels of source that lanes selects into target (the others are neither read
// nor written).
OSTREL_ALWAYS_INLINE inline void blendSourceOver16(__m512i source, uint32_t* target,
                                                   __mmask16 lanes = 0xFFFF)
{
    const __m512i alphaMask = _mm512_set1_epi32(int(0xFF000000u));
    // A pixel of at least 0xFF000000 has alpha 255; a mask test tells whether all or none do.
    const __mmask16 opaque = _mm512_mask_cmpge_epu32_mask(lanes, source, alphaMask);
    if (opaque == lanes) { // every alpha 255
        _mm512_mask_storeu_epi32(target, lanes, source);
        return;
    }
    const __mmask16 visible = _mm512_mask_test_epi32_mask(lanes, source, alphaMask);
    if (_kortestz_mask16_u8(visible, visible)) // every alpha 0: the target stays
        return;
    const __m512i dest = _mm512_maskz_loadu_epi32(lanes, target);
    _mm512_mask_storeu_epi32(target, lanes, sourceOver16(source, dest));
}

// Sixteen pixels from sixteen texels, or those that lanes selects: the texture stage's colour
// blended into target.
template <int combine, int blend>
OSTREL_ALWAYS_INLINE inline void shadeSixteen(uint32_t diffuse, __m512i texels, uint32_t* target,
                                              __mmask16 lanes = 0xFFFF)
{
    __m512i colour;
    if (combine == CombineDiffuse)
        colour = _mm512_set1_epi32(int(diffuse));
    else if (combine == CombineModulate)
        colour = modulate16(texels, diffuse);
    else
        colour = texels;
    if (blend == BlendReplace)
        _mm512_mask_storeu_epi32(target, lanes,
                                 _mm512_or_si512(colour, _mm512_set1_epi32(int(0xFF000000u))));
    else
        blendSourceOver16(colour, target, lanes);
}

// Rows of a rectangle whose texels lie side by side, as ContiguousSampler reads them: sixteen
// at a time, then eight, then the rest under a mask, so a row has no other loop and nothing
// that would send the constants out of their registers. Everything the rows read of the
// set-up is copied into locals first: the pixel stores could alias it, and the compiler would
// otherwise read it again for every row, which costs a narrow rectangle (a glyph) more than
// its pixels do.
template <int combine, int blend, bool addressed>
OSTREL_ALWAYS_INLINE inline void shadeContiguousRows(const Setup& setup, uint32_t* row,
                                                     qsizetype stride, int rows, int x0, int x1,
                                                     TexelRows texelRows)
{
    const int width = x1 - x0;
    const int whole = width & ~15;
    const bool eight = (width & 8) != 0;
    const __mmask16 tail = __mmask16((1u << (width & 7)) - 1);
    const int tailStart = whole + (eight ? 8 : 0);
    const __m512i alphaOr = _mm512_set1_epi32(int(setup.alphaOr));
    const uint32_t diffuse = setup.diffuse;
    for (int i = 0; i < rows; ++i, row += stride, texelRows.next()) {
        const uint32_t* texels = texelRows.current<addressed>();
        uint32_t* target = row + x0;
        for (int x = 0; x < whole; x += 16)
            shadeSixteen<combine, blend>(
                diffuse, _mm512_or_si512(_mm512_loadu_si512(texels + x), alphaOr), target + x);
        if (eight)
            shadeEight<combine, blend>(
                diffuse,
                _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(texels + whole)),
                                _mm512_castsi512_si256(alphaOr)),
                target + whole);
        if (tail)
            shadeSixteen<combine, blend>(
                diffuse,
                _mm512_or_si512(_mm512_maskz_loadu_epi32(tail, texels + tailStart), alphaOr),
                target + tailStart, tail);
    }
}

// Rectangles whose rows all lie inside the texture, the usual, take a loop that does not
// address them.
template <int combine, int blend>
void shadeContiguousSpanAvx512(const Setup& setup, uint32_t* row, qsizetype stride, int,
                               int rows, int x0, int x1)
{
    const TexelRows texelRows(setup, setup.contiguousStart + (x0 - setup.tableX));
    if (texelRows.inside(rows))
        shadeContiguousRows<combine, blend, false>(setup, row, stride, rows, x0, x1, texelRows);
    else
        shadeContiguousRows<combine, blend, true>(setup, row, stride, rows, x0, x1, texelRows);
}

template <class Sampler, int combine, int blend>
void shadeSpanAvx512(const Setup& setup, uint32_t* row, qsizetype stride, int y, int rows, int x0,
                     int x1)
{
    PlaneValue t = setup.rowStart;
    for (int i = 0; i < rows; ++i, nextRow(setup, row, stride, y, t)) {
        Sampler sampler(setup, y, x0, x1, t.q);
        ColourWalker walker(setup, y, x0);
        int x = x0;
        for (; x + 16 <= x1; x += 16)
            shadeSixteen<combine, blend>(setup.diffuse, combine == CombineDiffuse ? __m512i{} : fetch16(sampler),
                                         row + x);
        for (; x + 8 <= x1; x += 8)
            shadeEight<combine, blend>(setup.diffuse, combine == CombineDiffuse ? __m256i{} : fetch8(sampler),
                                       row + x);
        for (; x + 4 <= x1; x += 4)
            shadeFour<Sampler, combine, blend>(setup, sampler, row + x);
        for (; x < x1; ++x)
            shadePixel<Sampler, combine, blend>(setup, sampler, walker, row + x);
    }
}

// One coordinate plane in sixteen lanes of 32 bits, as SteppedLanes in eight.
struct SteppedLanes16
{
    __m512i q;
    __m512i r;

    OSTREL_ALWAYS_INLINE SteppedLanes16(const Plane& plane, const SteppedPlane& stepped,
                                        const Setup& setup, int x, int y)
    {
        const PlaneValue v = planeAt(plane, setup, x, y);
        q = _mm512_set1_epi32(int32_t(v.q));
        r = _mm512_set1_epi32(int32_t(v.r));
        add(stepped, _mm512_loadu_si512(stepped.laneQ), _mm512_loadu_si512(stepped.laneR));
    }

    OSTREL_ALWAYS_INLINE __m512i index() const { return _mm512_srai_epi32(q, fractionBits); }

    OSTREL_ALWAYS_INLINE void advance(const SteppedPlane& stepped)
    {
        add(stepped, _mm512_set1_epi32(stepped.dq16), _mm512_set1_epi32(int(stepped.dr16)));
    }

private:
    // Adds a step (dq, dr) with dr < d to every lane, as step() does.
    OSTREL_ALWAYS_INLINE void add(const SteppedPlane& stepped, __m512i dq, __m512i dr)
    {
        const __m512i d = _mm512_set1_epi32(int(stepped.d));
        const __m512i sum = _mm512_add_epi32(r, dr);
        // sum < 2d < 2^32: an unsigned comparison tells whether it carries.
        const __mmask16 carry = _mm512_cmpge_epu32_mask(sum, d);
        r = _mm512_mask_sub_epi32(sum, carry, sum, d);
        q = _mm512_mask_add_epi32(_mm512_add_epi32(q, dq), carry, _mm512_add_epi32(q, dq),
                                  _mm512_set1_epi32(1));
    }
};

// Point sampling along the planes, sixteen texels at a time: SteppedPointSampler's texels
// with one gather of sixteen.
struct SteppedPointSampler16
{
    const Setup& setup;
    SteppedLanes16 s;
    SteppedLanes16 t;
    bool laneAddressing; // some lane may need wrapping or mirroring: address each lane alone

    OSTREL_ALWAYS_INLINE SteppedPointSampler16(const Setup& st, int y, int x0, int x1)
        : setup(st), s(st.s, st.steppedS, st, x0, y), t(st.t, st.steppedT, st, x0, y),
          laneAddressing(needsLaneAddressing(st, y, x0, x1))
    {
    }

    // The texels of the next sixteen pixels, of those that lanes selects (the others read 0).
    OSTREL_ALWAYS_INLINE __m512i fetch16(__mmask16 lanes = 0xFFFF)
    {
        const RasterState& state = *setup.state;
        __m512i i = s.index();
        __m512i j = t.index();
        if (laneAddressing) {
            alignas(64) int32_t is[16], js[16];
            _mm512_store_si512(is, i);
            _mm512_store_si512(js, j);
            addressEachLane(state, is, js, 16);
            i = _mm512_load_si512(is);
            j = _mm512_load_si512(js);
        } else {
            const __m512i zero = _mm512_setzero_si512();
            i = _mm512_min_epi32(_mm512_max_epi32(i, zero), _mm512_set1_epi32(state.textureWidth - 1));
            j = _mm512_min_epi32(_mm512_max_epi32(j, zero), _mm512_set1_epi32(state.textureHeight - 1));
        }
        s.advance(setup.steppedS);
        t.advance(setup.steppedT);
        // j × width in one 16-bit multiply-add: both are below 2^15 (textures are at most
        // 4096 texels a side) and the high halves are zero.
        const __m512i offsets =
            _mm512_add_epi32(_mm512_madd_epi16(j, _mm512_set1_epi32(state.textureWidth)), i);
        const __m512i texels =
            _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), lanes, offsets, state.texels, 4);
        return _mm512_or_si512(texels, _mm512_set1_epi32(int(setup.alphaOr)));
    }
};

// A row of a triangle point sampled with SteppedPointSampler16; the last, partial group of
// sixteen is read and written under a mask.
template <int combine, int blend>
void shadeSteppedSpanAvx512(const Setup& setup, uint32_t* row, qsizetype, int y, int, int x0, int x1)
{
    SteppedPointSampler16 sampler(setup, y, x0, x1);
    int x = x0;
    for (; x + 16 <= x1; x += 16)
        shadeSixteen<combine, blend>(setup.diffuse, sampler.fetch16(), row + x);
    if (x < x1) {
        const __mmask16 tail = __mmask16((1u << (x1 - x)) - 1);
        shadeSixteen<combine, blend>(setup.diffuse, sampler.fetch16(tail), row + x, tail);
    }
}

#pragma GCC diagnostic pop
#pragma GCC pop_options
#endif

// Which vector units the spans may use: 0 none, 1 SSE2, 2 AVX2 as well, 3 AVX-512 (BW) too.
int& vectorLevel()
{
#ifdef OSTREL_SPAN_AVX2
    static int level = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")
                           ? 3
                           : (__builtin_cpu_supports("avx2") ? 2 : 1);
#elif defined(__SSE2__)
    static int level = 1;
#else
    static int level = 0;
#endif
    return level;
}

template <class Sampler, int combine, int blend>
SpanFunction pickVectorLevel()
{
    if (combine == CombineGeneric || blend == BlendGeneric)
        return &shadeSpan<Sampler, combine, blend>;
#ifdef OSTREL_SPAN_AVX2
    if (vectorLevel() >= 3) {
        if constexpr (std::is_same_v<Sampler, ContiguousSampler>)
            return &shadeContiguousSpanAvx512<combine, blend>;
        else
            return &shadeSpanAvx512<Sampler, combine, blend>;
    }
    if (vectorLevel() >= 2)
        return &shadeSpanAvx2<Sampler, combine, blend>;
#endif
#ifdef __SSE2__
    if (vectorLevel() >= 1)
        return &shadeSpan<Sampler, combine, blend>;
#endif
    return &shadeSpanScalar<Sampler, combine, blend>;
}

template <class Sampler, int combine>
SpanFunction pickBlend(Blend blend)
{
    switch (blend) {
    case BlendReplace:
        return pickVectorLevel<Sampler, combine, BlendReplace>();
    case BlendSourceOver:
        return pickVectorLevel<Sampler, combine, BlendSourceOver>();
    default:
        return pickVectorLevel<Sampler, combine, BlendGeneric>();
    }
}

template <class Sampler>
SpanFunction pickCombine(Combine combine, Blend blend)
{
    switch (combine) {
    case CombineTexture:
        return pickBlend<Sampler, CombineTexture>(blend);
    case CombineModulate:
        return pickBlend<Sampler, CombineModulate>(blend);
    case CombineDiffuse:
        return pickBlend<Sampler, CombineDiffuse>(blend);
    default:
        return pickBlend<Sampler, CombineGeneric>(blend);
    }
}

// The span function of SamplePointStepped, where the vector units and the operations allow.
SpanFunction pickSteppedSpan(Combine combine, Blend blend)
{
#ifdef OSTREL_SPAN_AVX2
    if (vectorLevel() >= 3 && blend != BlendGeneric) {
        const bool over = blend == BlendSourceOver;
        if (combine == CombineTexture)
            return over ? &shadeSteppedSpanAvx512<CombineTexture, BlendSourceOver>
                        : &shadeSteppedSpanAvx512<CombineTexture, BlendReplace>;
        if (combine == CombineModulate)
            return over ? &shadeSteppedSpanAvx512<CombineModulate, BlendSourceOver>
                        : &shadeSteppedSpanAvx512<CombineModulate, BlendReplace>;
    }
    if (vectorLevel() >= 2 && blend != BlendGeneric) {
        const bool over = blend == BlendSourceOver;
        if (combine == CombineTexture)
            return over ? &shadeSteppedSpanAvx2<CombineTexture, BlendSourceOver>
                        : &shadeSteppedSpanAvx2<CombineTexture, BlendReplace>;
        if (combine == CombineModulate)
            return over ? &shadeSteppedSpanAvx2<CombineModulate, BlendSourceOver>
                        : &shadeSteppedSpanAvx2<CombineModulate, BlendReplace>;
    }
#endif
    return pickCombine<PointSampler>(combine, blend);
}

} // namespace

namespace {

void copyContiguousRows(const Setup& setup, uint32_t* row, qsizetype stride, int, int rows, int x0,
                        int x1)
{
    TexelRows texelRows(setup, setup.contiguousStart + (x0 - setup.tableX));
    const std::size_t bytes = std::size_t(x1 - x0) * sizeof(uint32_t);
    const bool inside = texelRows.inside(rows);
    for (int i = 0; i < rows; ++i, row += stride, texelRows.next()) {
        const uint32_t* texels = inside ? texelRows.current<false>() : texelRows.current<true>();
        std::memcpy(row + x0, texels, bytes);
    }
}

} // namespace

SpanFunction copySpan()
{
    return &copyContiguousRows;
}

SpanFunction pickSpan(SamplerKind sampler, Combine combine, Blend blend)
{
    switch (sampler) {
    case SamplePointStepped:
        return pickSteppedSpan(combine, blend);
    case SamplePoint:
        return pickCombine<PointSampler>(combine, blend);
    case SampleLinear:
        return pickCombine<LinearSampler>(combine, blend);
    case SamplePointTable:
        return pickCombine<PointTableSampler>(combine, blend);
    case SampleLinearTable:
        return pickCombine<LinearTableSampler>(combine, blend);
    case SampleContiguous:
        return pickCombine<ContiguousSampler>(combine, blend);
    default:
        return pickCombine<NoSampler>(combine, blend);
    }
}

// What the processor has, read before any limit is set.
int& availableLevel()
{
    static int level = vectorLevel();
    return level;
}

void limitVectorLevel(int level)
{
    vectorLevel() = std::clamp(level, 0, availableLevel());
}

int availableVectorLevel()
{
    return availableLevel();
}

} // namespace span
