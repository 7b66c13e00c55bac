#pragma once

#include "platform/d3d9/SoftwareRasterizer.h"

#include <QtGlobal>

#include <cstdint>
#include <vector>

// The shading of spans for SoftwareRasterizer: for each pixel of a run along one row, a
// texel from the sampler (point or bilinear, with addressing), the texture stage's colour
// and alpha operations and the blend into the target pixel. Each combination of sampler,
// stage operation and blend is its own function, and the common ones process four (SSE2) or
// eight (AVX2) pixels at once with the same integer arithmetic, so every path gives the
// same pixels.
namespace span {

using std::int64_t;
using std::uint32_t;

constexpr int fractionBits = 16; // fraction bits of interpolated attributes

// Half of one unit in fixed point: bilinear filtering moves the sample point back by half a
// texel, and colours round to the nearest value.
constexpr int64_t halfUnit = int64_t(1) << (fractionBits - 1);

// A linear function of the pixel position, exact: its value at pixel (x, y) is the floor of
// the plane through three (position, value) points, in fixed point with 16 fraction bits.
// Values are kept as a quotient q and a remainder r of a denominator d (0 <= r < d), so
// stepping from pixel to pixel never accumulates rounding, and every triangle of the same
// plane gives the same value at a pixel, whatever its vertices.
struct Plane
{
    int64_t d = 1;
    int64_t q0 = 0;      // value at the origin pixel
    int64_t r0 = 0;
    int64_t dqx = 0;     // one pixel to the right
    int64_t drx = 0;
    int64_t dqy = 0;     // one pixel down
    int64_t dry = 0;
};

// A position on a plane: value q + r / d.
struct PlaneValue
{
    int64_t q;
    int64_t r;
};

// How the texture stage combines texel and diffuse colour: the texel alone, the texel times
// a constant diffuse colour, the diffuse colour alone, or any operation (and Gouraud colour).
enum Combine { CombineTexture, CombineModulate, CombineDiffuse, CombineGeneric };

// How the colour reaches the target: written, blended source-over (SRCALPHA, INVSRCALPHA,
// ADD), or by any blend factors and operation.
enum Blend { BlendReplace, BlendSourceOver, BlendGeneric };

// Where texels come from: none (opaque black), per pixel along the planes (point or
// bilinear), or, in rectangles, from column tables (point or bilinear) or one texel a pixel.
// SamplePointStepped is point sampling along the planes with 32-bit lanes (see Setup's
// stepped fields), where the vector units allow; elsewhere it is SamplePoint.
enum SamplerKind { SampleNone, SamplePoint, SampleLinear, SamplePointTable, SampleLinearTable,
                   SampleContiguous, SamplePointStepped };

// A plane's steps of eight and sixteen pixels to the right in 32 bits, for planes whose
// denominator and values over the primitive fit: quotient and remainder, as step() takes them.
// Lane k of a group starts k pixels right of the first: laneQ[k] and laneR[k] are that step.
struct SteppedPlane
{
    std::int32_t dq8 = 0;
    uint32_t dr8 = 0;
    std::int32_t dq16 = 0;
    uint32_t dr16 = 0;
    uint32_t d = 1;
    std::int32_t laneQ[16] = {};
    uint32_t laneR[16] = {};
};

// Everything a span of one primitive needs. Each drawing thread writes its own all the time:
// on cache lines of its own, it shares none with another thread's data.
struct alignas(64) Setup
{
    // Pipeline choices for the current state.
    Combine combine = CombineGeneric;
    Blend blend = BlendReplace;
    bool needsTexture = false;
    const RasterState* state = nullptr;
    uint32_t alphaOr = 0;

    // The current primitive.
    int originX = 0;
    int originY = 0;
    Plane s;             // texel column, 16 fraction bits
    Plane t;             // texel row
    Plane colour[4];     // alpha, red, green, blue, 16 fraction bits (Gouraud only)
    bool gouraud = false;
    uint32_t diffuse = 0xFFFFFFFF;
    Combine primitiveCombine = CombineGeneric;
    bool linear = false;
    SteppedPlane steppedS; // for SamplePointStepped
    SteppedPlane steppedT;

    // Column tables of a rectangle: texel columns and weights from tableX on.
    int tableX = 0;
    int contiguousStart = 0;   // first texel column when the columns run one texel a pixel
    PlaneValue rowStart{0, 0}; // texel row coordinate of the rectangle's first pixel row
    std::vector<int> column0;
    std::vector<int> column1;
    std::vector<uint32_t> columnWeight;
};

// The plane's value at pixel (x, y), at or right of and below the origin pixel. Always
// inlined, as step() below: the span functions start from it, and a call would cost them
// their vector registers.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline PlaneValue planeAt(const Plane& p, const Setup& setup, int x, int y)
{
    const int64_t kx = x - setup.originX;
    const int64_t ky = y - setup.originY;
    const int64_t r = p.r0 + kx * p.drx + ky * p.dry;
    const int64_t q = p.q0 + kx * p.dqx + ky * p.dqy;
    if (r < p.d) // no carry, as at the origin or on planes of whole steps: no division
        return PlaneValue{q, r};
    return PlaneValue{q + r / p.d, r % p.d};
}

// Moves a value one step of (dq, dr) along a plane of denominator d. Always inlined: the
// span functions step in their loops, where a call would cost them their vector registers.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline void step(PlaneValue& v, int64_t dq, int64_t dr, int64_t d)
{
    v.r += dr;
    const int64_t carry = v.r >= d;
    v.q += dq + carry;
    v.r -= carry * d;
}

// The 8-bit channel of a packed colour at a bit shift (24 alpha, 16 red, 8 green, 0 blue).
inline uint32_t channel(uint32_t colour, int shift)
{
    return (colour >> shift) & 0xFF;
}

// The texel index for index i of an axis of n texels under an address mode.
inline int addressTexel(int64_t i, int n, DWORD mode)
{
    if (mode == D3DTADDRESS_WRAP) {
        int64_t m = i % n;
        return int(m < 0 ? m + n : m);
    }
    if (mode == D3DTADDRESS_MIRROR) {
        const int64_t period = 2 * int64_t(n);
        int64_t m = i % period;
        if (m < 0)
            m += period;
        return int(m < n ? m : period - 1 - m);
    }
    return int(i < 0 ? 0 : (i >= n ? n - 1 : i));
}

// Shades pixels x0 to x1 - 1 of rows rows from row y on (row points at the first pixel of
// row y, and rows lie stride pixels apart). Only rectangles shade more than one row a call.
using SpanFunction = void (*)(const Setup& setup, uint32_t* row, qsizetype stride, int y,
                              int rows, int x0, int x1);

// The span function for a sampler, stage operation and blend.
SpanFunction pickSpan(SamplerKind sampler, Combine combine, Blend blend);

// The span function of a rectangle that copies its texels as they are: one texel a pixel
// (SampleContiguous) of a texture whose texels all hold alpha 255, the texel alone
// (CombineTexture), written or blended source over. Every pixel is its texel, so rows are
// copied whole.
SpanFunction copySpan();

// The widest vector units span functions may use: 0 none, 1 SSE2, 2 AVX2, 3 AVX-512 (BW);
// a level above what the processor has gives what it has, the default.
void limitVectorLevel(int level);

// The widest vector units the processor has, as such a level.
int availableVectorLevel();

} // namespace span
