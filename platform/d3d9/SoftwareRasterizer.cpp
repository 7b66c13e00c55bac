#include "platform/d3d9/SoftwareRasterizer.h"

#include "platform/d3d9/SpanShading.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

using std::int64_t;
using std::uint32_t;

namespace {

constexpr int64_t subPixels = 256;        // sub-pixel steps per pixel of snapped positions
constexpr double fractionScale = 65536.0;
constexpr double guardBand = 16384.0;     // positions beyond this are clipped first

int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

// The pixel a snapped position lies in (floor), and the first pixel at or after it (ceiling):
// an arithmetic shift divides by the power of two subPixels rounding down.
constexpr int subPixelBits = 8;
static_assert(subPixels == int64_t(1) << subPixelBits, "subPixels is a power of two");

inline int64_t floorToPixel(int64_t position)
{
    return position >> subPixelBits;
}

inline int64_t ceilToPixel(int64_t position)
{
    return -(-position >> subPixelBits);
}

// value rounded to the nearest integer, halves away from zero (as llround, without a call).
inline int64_t roundToInteger(double value)
{
    return int64_t(value + (value < 0 ? -0.5 : 0.5));
}

// A screen coordinate snapped to the sub-pixel grid.
inline int64_t snap(double coordinate)
{
    return roundToInteger(coordinate * subPixels);
}

bool isDiffuseArgument(DWORD argument)
{
    const DWORD base = argument & 0xF;
    return base == D3DTA_DIFFUSE || base == D3DTA_CURRENT;
}

bool isTextureArgument(DWORD argument)
{
    return (argument & 0xF) == D3DTA_TEXTURE;
}

bool modulatesTextureByDiffuse(DWORD op, DWORD arg1, DWORD arg2)
{
    return op == D3DTOP_MODULATE
           && ((isTextureArgument(arg1) && isDiffuseArgument(arg2))
               || (isDiffuseArgument(arg1) && isTextureArgument(arg2)));
}

bool selectsTexture(DWORD op, DWORD arg1, DWORD arg2)
{
    return (op == D3DTOP_SELECTARG1 && isTextureArgument(arg1))
           || (op == D3DTOP_SELECTARG2 && isTextureArgument(arg2));
}

bool usesTexture(DWORD op, DWORD arg1, DWORD arg2)
{
    switch (op) {
    case D3DTOP_DISABLE:
        return false;
    case D3DTOP_SELECTARG1:
        return isTextureArgument(arg1);
    case D3DTOP_SELECTARG2:
        return isTextureArgument(arg2);
    default:
        return isTextureArgument(arg1) || isTextureArgument(arg2);
    }
}
} // namespace

using namespace span;

struct SoftwareRasterizer::SnappedVertex
{
    int64_t x;
    int64_t y;
    const RasterVertex* source;
};
namespace {

using int128 = __int128;

int128 floorDiv128(int128 a, int128 b)
{
    int128 q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

// The quotient and remainder of n / d for d > 0, floor rounded; false when the quotient does
// not fit the range the plane arithmetic allows.
bool splitValue(int128 n, int64_t d, int64_t* q, int64_t* r)
{
    if (n == int128(int64_t(n))) { // the common case, without 128-bit division
        *q = floorDiv(int64_t(n), d);
        *r = int64_t(n) - *q * d;
        return *q <= (int64_t(1) << 48) && *q >= -(int64_t(1) << 48);
    }
    const int128 quotient = floorDiv128(n, d);
    const int128 limit = int128(1) << 48;
    if (quotient > limit || quotient < -limit)
        return false;
    *q = int64_t(quotient);
    *r = int64_t(n - quotient * d);
    return true;
}

// The plane through the values f[i] (fixed point) at the snapped positions (x[i], y[i]),
// from the pixel (originX, originY). The triangle must have a non-zero area.
bool makePlane(const int64_t x[3], const int64_t y[3], const int64_t f[3], int originX,
               int originY, Plane* plane)
{
    int128 d = int128(x[1] - x[0]) * (y[2] - y[0]) - int128(x[2] - x[0]) * (y[1] - y[0]);
    int128 a = int128(f[1] - f[0]) * (y[2] - y[0]) - int128(f[2] - f[0]) * (y[1] - y[0]);
    int128 b = int128(f[2] - f[0]) * (x[1] - x[0]) - int128(f[1] - f[0]) * (x[2] - x[0]);
    if (d < 0) {
        d = -d;
        a = -a;
        b = -b;
    }
    plane->d = int64_t(d);
    const int128 n0 = int128(f[0]) * d + a * (int64_t(originX) * subPixels - x[0])
                      + b * (int64_t(originY) * subPixels - y[0]);
    return splitValue(n0, plane->d, &plane->q0, &plane->r0)
           && splitValue(a * subPixels, plane->d, &plane->dqx, &plane->drx)
           && splitValue(b * subPixels, plane->d, &plane->dqy, &plane->dry);
}

// The plane through the values f0 at snapped position p0 and f1 at p1 along one axis (x or y)
// of a rectangle, constant along the other, from the pixel at origin along that axis: the plane
// makePlane gives for the rectangle's triangle, whose term along the other axis is zero, with
// the common factor of the triangle's height (or width) left out. Values stay the same, as
// they are exact quotients.
bool makeAxisPlane(int64_t p0, int64_t p1, int64_t f0, int64_t f1, int origin, bool alongX,
                   Plane* plane)
{
    int64_t d = p1 - p0;
    int64_t change = f1 - f0; // both below 1e14 in size (toFixed): no overflow
    if (d < 0) {
        d = -d;
        change = -change;
    }
    plane->d = d;
    int64_t* dq = alongX ? &plane->dqx : &plane->dqy;
    int64_t* dr = alongX ? &plane->drx : &plane->dry;
    *(alongX ? &plane->dqy : &plane->dqx) = 0;
    *(alongX ? &plane->dry : &plane->drx) = 0;
    // One texel a pixel, either way: change / d is +-2^fractionBits / subPixels exactly, so
    // the quotients are found without dividing (and the remainders are zero). Positions lie
    // within the guard band, so d × 2^fractionBits fits 64 bits.
    constexpr int64_t perSubPixel = (int64_t(1) << fractionBits) / subPixels;
    if (change == d * perSubPixel || change == -d * perSubPixel) {
        const int64_t slope = change > 0 ? perSubPixel : -perSubPixel;
        plane->q0 = f0 + slope * (int64_t(origin) * subPixels - p0);
        plane->r0 = 0;
        *dq = slope * subPixels;
        *dr = 0;
        return plane->q0 <= (int64_t(1) << 48) && plane->q0 >= -(int64_t(1) << 48);
    }
    const int128 a = change;
    const int128 n0 = int128(f0) * d + a * (int64_t(origin) * subPixels - p0);
    return splitValue(n0, d, &plane->q0, &plane->r0) && splitValue(a * subPixels, d, dq, dr);
}

// An attribute in fixed point; false when it is not finite or too large.
bool toFixed(double value, double scale, int64_t* fixed)
{
    const double scaled = value * scale * fractionScale;
    if (!(std::fabs(scaled) < 1e14))
        return false;
    *fixed = roundToInteger(scaled);
    return true;
}

// True when a texture coordinate plane steps in 32 bits over the primitive from its origin to
// pixel (xEnd, yEnd), with a group of sixteen pixels to spare on the right; then stepped holds
// its steps of eight and sixteen pixels.
bool fitsSteps(const Plane& plane, const Setup& setup, int xEnd, int yEnd, SteppedPlane* stepped)
{
    constexpr int64_t limit = int64_t(1) << 30;
    constexpr int lanes = 16;
    if (plane.d >= (int64_t(1) << 31) || std::abs(plane.dqx) >= limit || std::abs(plane.dqy) >= limit)
        return false;
    // A bound of every value from the origin on without dividing: each step adds its quotient
    // and a carry of at most one.
    const int64_t across = int64_t(xEnd) + lanes - setup.originX;
    const int64_t down = int64_t(yEnd) - setup.originY;
    const int64_t reach = std::abs(plane.q0) + 1 + across * (std::abs(plane.dqx) + 1)
                          + down * (std::abs(plane.dqy) + 1);
    if (across >= limit || down >= limit || reach >= limit)
        return false;
    const auto stepOf = [&](int pixels, int32_t* dq, uint32_t* dr) {
        const int64_t r = pixels * plane.drx;
        const int64_t q = pixels * plane.dqx + r / plane.d;
        *dq = int32_t(q);
        *dr = uint32_t(r % plane.d);
        return q < limit && q > -limit;
    };
    if (!stepOf(8, &stepped->dq8, &stepped->dr8) || !stepOf(lanes, &stepped->dq16, &stepped->dr16))
        return false;
    stepped->d = uint32_t(plane.d);
    PlaneValue lane{0, 0};
    for (int k = 0; k < lanes; ++k) {
        stepped->laneQ[k] = int32_t(lane.q);
        stepped->laneR[k] = uint32_t(lane.r);
        step(lane, plane.dqx, plane.drx, plane.d);
    }
    return true;
}

// One edge of a triangle down its rows: e, its edge function at a row's pixel x = 0, grows by
// rowStep a row and by k a pixel to the right. A pixel is inside the edge where e + k x >= 0,
// so the edge bounds x from below at -floor(e / k) when k > 0 and from above at floor(e / -k)
// when k < 0. The floor is kept as a quotient and remainder and stepped, so rows need no
// division.
class EdgeWalk
{
public:
    EdgeWalk() = default;
    EdgeWalk(int64_t e, int64_t rowStep, int64_t k)
        : value(e), rowStep(rowStep), divisor(k < 0 ? -k : k), sign(k > 0 ? 1 : (k < 0 ? -1 : 0))
    {
        if (sign == 0)
            return;
        quotient = floorDiv(e, divisor);
        remainder = e - quotient * divisor;
        stepQuotient = floorDiv(rowStep, divisor);
        stepRemainder = rowStep - stepQuotient * divisor;
    }

    // Narrows lo and hi to the pixels of this row inside the edge.
    void bound(int64_t* lo, int64_t* hi) const
    {
        if (sign > 0)
            *lo = std::max(*lo, -quotient);
        else if (sign < 0)
            *hi = std::min(*hi, quotient);
        else if (value < 0)
            *hi = *lo - 1;
    }

    void nextRow()
    {
        value += rowStep;
        remainder += stepRemainder;
        const int64_t carry = remainder >= divisor;
        quotient += stepQuotient + carry;
        remainder -= carry * divisor;
    }

private:
    int64_t value = 0;
    int64_t rowStep = 0;
    int64_t divisor = 1;
    int sign = 0;
    int64_t quotient = 0;
    int64_t remainder = 0;
    int64_t stepQuotient = 0;
    int64_t stepRemainder = 0;
};

} // namespace

SoftwareRasterizer::SoftwareRasterizer() : spanSetup(new span::Setup)
{
}

SoftwareRasterizer::~SoftwareRasterizer()
{
    delete spanSetup;
}

void SoftwareRasterizer::limitVectorUnits(int level)
{
    span::limitVectorLevel(level);
}

int SoftwareRasterizer::availableVectorUnits()
{
    return span::availableVectorLevel();
}

void SoftwareRasterizer::setTarget(uchar* targetBits, qsizetype bytesPerLine,
                                   const QRect& targetClip)
{
    bits = targetBits;
    pitch = bytesPerLine;
    clip = targetClip;
}

void SoftwareRasterizer::fill(const QRect& rect, D3DCOLOR colour)
{
    const QRect area = rect.intersected(clip);
    const uint32_t value = colour | 0xFF000000u;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(bits + y * pitch);
        // wmemset stores a 32-bit wchar_t in wide vector stores, twice as fast as a loop.
        if constexpr (sizeof(wchar_t) == sizeof(uint32_t))
            std::wmemset(reinterpret_cast<wchar_t*>(row + area.left()), wchar_t(value),
                         std::size_t(area.width()));
        else
            std::fill(row + area.left(), row + area.right() + 1, value);
    }
}

void SoftwareRasterizer::setState(const RasterState& newState)
{
    state = newState;
    Setup& setup = *spanSetup;
    setup.state = &state;
    setup.alphaOr = state.textureHasAlpha ? 0u : 0xFF000000u;

    const bool colourTexture = usesTexture(state.colourOp, state.colourArg1, state.colourArg2);
    const bool alphaTexture = state.colourOp != D3DTOP_DISABLE
                              && usesTexture(state.alphaOp, state.alphaArg1, state.alphaArg2);
    setup.needsTexture = (colourTexture || alphaTexture) && state.texels;

    if (state.colourOp == D3DTOP_DISABLE)
        setup.combine = CombineDiffuse;
    else if (selectsTexture(state.colourOp, state.colourArg1, state.colourArg2)
             && selectsTexture(state.alphaOp, state.alphaArg1, state.alphaArg2))
        setup.combine = CombineTexture;
    else if (modulatesTextureByDiffuse(state.colourOp, state.colourArg1, state.colourArg2)
             && modulatesTextureByDiffuse(state.alphaOp, state.alphaArg1, state.alphaArg2))
        setup.combine = CombineModulate;
    else
        setup.combine = CombineGeneric;

    const bool replaces = !state.blendEnabled
                          || (state.blendOp == D3DBLENDOP_ADD && state.sourceBlend == D3DBLEND_ONE
                              && state.destBlend == D3DBLEND_ZERO);
    if (replaces)
        setup.blend = BlendReplace;
    else if (state.blendOp == D3DBLENDOP_ADD && state.sourceBlend == D3DBLEND_SRCALPHA
             && state.destBlend == D3DBLEND_INVSRCALPHA)
        setup.blend = BlendSourceOver;
    else
        setup.blend = BlendGeneric;
}

bool SoftwareRasterizer::prepareSetup(const SnappedVertex& a, const SnappedVertex& b,
                                      const SnappedVertex& c, int originX, int originY)
{
    Setup& setup = *spanSetup;
    setup.originX = originX;
    setup.originY = originY;
    const SnappedVertex* v[3] = {&a, &b, &c};
    int64_t x[3], y[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = v[i]->x;
        y[i] = v[i]->y;
    }

    if (setup.needsTexture) {
        int64_t us[3], vs[3];
        for (int i = 0; i < 3; ++i)
            if (!toFixed(v[i]->source->u, state.textureWidth, &us[i])
                || !toFixed(v[i]->source->v, state.textureHeight, &vs[i]))
                return false;
        if (!makePlane(x, y, us, originX, originY, &setup.s)
            || !makePlane(x, y, vs, originX, originY, &setup.t))
            return false;
        chooseFilter();
    }

    const D3DCOLOR first = a.source->colour;
    setup.gouraud = !state.flatShading
                    && (b.source->colour != first || c.source->colour != first);
    if (setup.gouraud) {
        for (int ch = 0; ch < 4; ++ch) {
            const int shift = 24 - 8 * ch;
            int64_t values[3];
            for (int i = 0; i < 3; ++i)
                values[i] = int64_t(channel(v[i]->source->colour, shift)) << fractionBits;
            makePlane(x, y, values, originX, originY, &setup.colour[ch]);
        }
    }
    setDiffuse(first);
    return true;
}

bool SoftwareRasterizer::prepareRectangle(const SnappedVertex& a, const SnappedVertex& b,
                                          const SnappedVertex& c, int originX, int originY)
{
    Setup& setup = *spanSetup;
    setup.originX = originX;
    setup.originY = originY;
    if (setup.needsTexture) {
        // u runs along x from a to b, v along y from a to c.
        int64_t u0, u1, v0, v1;
        if (!toFixed(a.source->u, state.textureWidth, &u0)
            || !toFixed(b.source->u, state.textureWidth, &u1)
            || !toFixed(a.source->v, state.textureHeight, &v0)
            || !toFixed(c.source->v, state.textureHeight, &v1)
            || !makeAxisPlane(a.x, b.x, u0, u1, originX, true, &setup.s)
            || !makeAxisPlane(a.y, c.y, v0, v1, originY, false, &setup.t))
            return false;
        chooseFilter();
    }
    // A rectangle has one colour.
    setup.gouraud = false;
    setDiffuse(a.source->colour);
    return true;
}

void SoftwareRasterizer::chooseFilter()
{
    Setup& setup = *spanSetup;
    DWORD filter = state.magFilter;
    if (state.minFilter != state.magFilter) {
        const auto perPixel = [](const Plane& p, int64_t q, int64_t r) {
            return (double(q) + double(r) / double(p.d)) / fractionScale;
        };
        const double texelsPerPixel = std::fabs(perPixel(setup.s, setup.s.dqx, setup.s.drx)
                                                    * perPixel(setup.t, setup.t.dqy, setup.t.dry)
                                                - perPixel(setup.s, setup.s.dqy, setup.s.dry)
                                                      * perPixel(setup.t, setup.t.dqx, setup.t.drx));
        if (texelsPerPixel > 1.0)
            filter = state.minFilter;
    }
    setup.linear = filter > D3DTEXF_POINT;
}

void SoftwareRasterizer::setDiffuse(D3DCOLOR colour)
{
    Setup& setup = *spanSetup;
    setup.diffuse = colour;
    setup.primitiveCombine = setup.combine;
    if (setup.gouraud)
        setup.primitiveCombine = CombineGeneric;
    else if (setup.combine == CombineModulate && colour == 0xFFFFFFFF)
        setup.primitiveCombine = CombineTexture;
}

void SoftwareRasterizer::drawTriangle(const RasterVertex& a, const RasterVertex& b,
                                      const RasterVertex& c)
{
    if (!bits || clip.isEmpty())
        return;
    const RasterVertex* in[3] = {&a, &b, &c};
    for (const RasterVertex* v : in) {
        if (!std::isfinite(v->x) || !std::isfinite(v->y))
            return;
        if (std::fabs(v->x) > guardBand || std::fabs(v->y) > guardBand) {
            drawClippedTriangle(a, b, c);
            return;
        }
    }

    SnappedVertex s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = SnappedVertex{snap(in[i]->x), snap(in[i]->y),
                             in[i]};
    const int64_t area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
    if (area == 0)
        return;
    if (area < 0)
        std::swap(s[1], s[2]);

    const int64_t minX = std::min({s[0].x, s[1].x, s[2].x});
    const int64_t maxX = std::max({s[0].x, s[1].x, s[2].x});
    const int64_t minY = std::min({s[0].y, s[1].y, s[2].y});
    const int64_t maxY = std::max({s[0].y, s[1].y, s[2].y});
    const int xStart = int(std::max<int64_t>(ceilToPixel(minX), clip.left()));
    const int xEnd = int(std::min<int64_t>(floorToPixel(maxX), clip.right()));
    const int yStart = int(std::max<int64_t>(ceilToPixel(minY), clip.top()));
    const int yEnd = int(std::min<int64_t>(floorToPixel(maxY), clip.bottom()));
    if (xStart > xEnd || yStart > yEnd)
        return;
    if (!prepareSetup(s[0], s[1], s[2], xStart, yStart))
        return;
    Setup& setup = *spanSetup;
    SamplerKind sampler = SampleNone;
    if (setup.needsTexture)
        sampler = setup.linear ? SampleLinear
                  : fitsSteps(setup.s, setup, xEnd, yEnd, &setup.steppedS)
                          && fitsSteps(setup.t, setup, xEnd, yEnd, &setup.steppedT)
                      ? SamplePointStepped
                      : SamplePoint;
    const SpanFunction span = pickSpan(sampler, setup.primitiveCombine, setup.blend);

    // Edge i runs from s[i] to s[i + 1]; a pixel centre p is inside when
    // (bx - ax)(py - ay) - (by - ay)(px - ax) + bias >= 0 for all three edges, where the bias
    // is 0 for top and left edges (a point on them belongs to the triangle) and -1 otherwise.
    // Along a row that bounds px from one side at floor(e / |k|), which each edge walks down
    // the rows.
    EdgeWalk edges[3];
    for (int i = 0; i < 3; ++i) {
        const SnappedVertex& from = s[i];
        const SnappedVertex& to = s[(i + 1) % 3];
        const int64_t dx = to.x - from.x;
        const int64_t dy = to.y - from.y;
        const bool topOrLeft = (dy == 0 && dx > 0) || dy < 0;
        const int64_t e0 = dx * (int64_t(yStart) * subPixels - from.y) + dy * from.x
                           + (topOrLeft ? 0 : -1);
        edges[i] = EdgeWalk(e0, dx * subPixels, -dy * subPixels);
    }

    for (int y = yStart; y <= yEnd; ++y) {
        int64_t lo = xStart;
        int64_t hi = xEnd;
        for (EdgeWalk& edge : edges) {
            edge.bound(&lo, &hi);
            edge.nextRow();
        }
        if (lo <= hi)
            span(setup, reinterpret_cast<uint32_t*>(bits + y * pitch), 0, y, 1, int(lo), int(hi) + 1);
    }
}

namespace {

bool withinGuardBand(const RasterVertex& v)
{
    return std::fabs(v.x) <= guardBand && std::fabs(v.y) <= guardBand;
}

// The pixels a rectangle's edges at snapped positions a and b take along one axis: the first
// and the last (the lower edge inclusive, the upper exclusive).
std::pair<int64_t, int64_t> coveredPixels(int64_t a, int64_t b)
{
    return {ceilToPixel(std::min(a, b)), ceilToPixel(std::max(a, b)) - 1};
}

} // namespace

bool SoftwareRasterizer::isRectangle(const RasterVertex v[4])
{
    for (int i = 0; i < 4; ++i)
        if (!withinGuardBand(v[i]))
            return false;
    int64_t x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = snap(v[i].x);
        y[i] = snap(v[i].y);
    }
    const bool alignedCorners = x[0] == x[2] && x[1] == x[3] && y[0] == y[1] && y[2] == y[3];
    const bool alignedTexture = v[0].u == v[2].u && v[1].u == v[3].u && v[0].v == v[1].v
                                && v[2].v == v[3].v;
    const bool oneColour = v[1].colour == v[0].colour && v[2].colour == v[0].colour
                           && v[3].colour == v[0].colour;
    return alignedCorners && alignedTexture && oneColour;
}

void SoftwareRasterizer::drawRectangle(const RasterVertex v[3])
{
    SnappedVertex s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = SnappedVertex{snap(v[i].x), snap(v[i].y), &v[i]};
    if (!bits || clip.isEmpty() || s[0].x == s[1].x || s[0].y == s[2].y)
        return;

    const auto [left, right] = coveredPixels(s[0].x, s[1].x);
    const auto [top, bottom] = coveredPixels(s[0].y, s[2].y);
    const int xStart = int(std::max<int64_t>(left, clip.left()));
    const int xEnd = int(std::min<int64_t>(right, clip.right()));
    const int yStart = int(std::max<int64_t>(top, clip.top()));
    const int yEnd = int(std::min<int64_t>(bottom, clip.bottom()));
    if (xStart > xEnd || yStart > yEnd)
        return;
    if (!prepareRectangle(s[0], s[1], s[2], xStart, yStart))
        return;

    Setup& setup = *spanSetup;
    SamplerKind sampler = SampleNone;
    if (setup.needsTexture) {
        const int count = xEnd - xStart + 1;
        setup.tableX = xStart;
        const PlaneValue startS = planeAt(setup.s, setup, xStart, yStart);
        const int64_t first = startS.q >> fractionBits;
        const bool contiguous = !setup.linear && setup.s.dqx == (int64_t(1) << fractionBits)
                                && setup.s.drx == 0 && first >= 0
                                && first + count <= state.textureWidth;
        if (contiguous) {
            setup.contiguousStart = int(first);
            sampler = SampleContiguous;
        } else {
            buildColumnTables(startS, count);
            sampler = setup.linear ? SampleLinearTable : SamplePointTable;
        }
    }
    // Opaque texels one to one, as the tiles of a background: a copy of rows.
    const bool copies = sampler == SampleContiguous && setup.primitiveCombine == CombineTexture
                        && setup.blend != BlendGeneric && state.textureOpaque
                        && state.textureHasAlpha;
    const SpanFunction span = copies ? copySpan() : pickSpan(sampler, setup.primitiveCombine, setup.blend);
    setup.rowStart = planeAt(setup.t, setup, xStart, yStart);
    span(setup, reinterpret_cast<uint32_t*>(bits + yStart * pitch), pitch / 4, yStart,
         yEnd - yStart + 1, xStart, xEnd + 1);
}

QRect SoftwareRasterizer::rectangleArea(const RasterVertex v[4])
{
    const auto [left, right] = coveredPixels(snap(v[0].x), snap(v[1].x));
    const auto [top, bottom] = coveredPixels(snap(v[0].y), snap(v[2].y));
    return QRect(QPoint(int(left), int(top)), QPoint(int(right), int(bottom)));
}

bool SoftwareRasterizer::overwrites(const RasterState& state, const QRect& clip,
                                    const RasterVertex v[4], const QRect& area)
{
    // Coordinates of this size give planes whatever the texture's size and the rectangle's
    // (drawRectangle then draws every pixel it covers).
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(v[i].u) <= 16.0f && std::fabs(v[i].v) <= 16.0f))
            return false;
    const auto [left, right] = coveredPixels(snap(v[0].x), snap(v[1].x));
    const auto [top, bottom] = coveredPixels(snap(v[0].y), snap(v[2].y));
    const bool covers = clip.contains(area) && left <= area.left() && right >= area.right()
                        && top <= area.top() && bottom >= area.bottom();
    // The texel alone, or times plain white, with point sampling of opaque texels: every
    // pixel's colour has alpha 255, which source-over blending writes as it is.
    const bool plainArguments =
        (state.colourArg1 | state.colourArg2 | state.alphaArg1 | state.alphaArg2) <= 0xF;
    const bool opaqueSource =
        plainArguments && state.texels && state.textureOpaque && state.minFilter == D3DTEXF_POINT
        && state.magFilter == D3DTEXF_POINT
        && ((selectsTexture(state.colourOp, state.colourArg1, state.colourArg2)
             && selectsTexture(state.alphaOp, state.alphaArg1, state.alphaArg2))
            || (modulatesTextureByDiffuse(state.colourOp, state.colourArg1, state.colourArg2)
                && modulatesTextureByDiffuse(state.alphaOp, state.alphaArg1, state.alphaArg2)
                && v[0].colour == 0xFFFFFFFF));
    const bool sourceOver = state.blendOp == D3DBLENDOP_ADD && state.sourceBlend == D3DBLEND_SRCALPHA
                            && state.destBlend == D3DBLEND_INVSRCALPHA;
    return covers && opaqueSource && (!state.blendEnabled || sourceOver);
}

void SoftwareRasterizer::buildColumnTables(PlaneValue s, int count)
{
    Setup& setup = *spanSetup;
    setup.column0.resize(count);
    setup.column1.resize(count);
    setup.columnWeight.resize(count);
    const int width = state.textureWidth;
    const int64_t half = setup.linear ? halfUnit : 0;
    for (int i = 0; i < count; ++i) {
        const int64_t si = s.q - half;
        const int64_t index = si >> fractionBits;
        setup.column0[i] = addressTexel(index, width, state.addressU);
        setup.column1[i] = addressTexel(index + 1, width, state.addressU);
        setup.columnWeight[i] = uint32_t(si >> (fractionBits - 8)) & 0xFF;
        step(s, setup.s.dqx, setup.s.drx, setup.s.d);
    }
}

namespace {

RasterVertex interpolate(const RasterVertex& a, const RasterVertex& b, double f)
{
    RasterVertex r;
    r.x = a.x + (b.x - a.x) * f;
    r.y = a.y + (b.y - a.y) * f;
    r.u = float(a.u + (b.u - a.u) * f);
    r.v = float(a.v + (b.v - a.v) * f);
    uint32_t colour = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const double ca = channel(a.colour, shift);
        const double cb = channel(b.colour, shift);
        colour |= uint32_t(std::lround(ca + (cb - ca) * f)) << shift;
    }
    r.colour = colour;
    return r;
}

// Keeps the part of a polygon where the coordinate (x or y) times sign is within the band.
std::vector<RasterVertex> clipPolygon(const std::vector<RasterVertex>& polygon, bool useX, double sign)
{
    std::vector<RasterVertex> out;
    const auto distance = [&](const RasterVertex& v) {
        return guardBand - sign * (useX ? v.x : v.y);
    };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const RasterVertex& a = polygon[i];
        const RasterVertex& b = polygon[(i + 1) % polygon.size()];
        const double da = distance(a);
        const double db = distance(b);
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0))
            out.push_back(interpolate(a, b, da / (da - db)));
    }
    return out;
}

} // namespace

void SoftwareRasterizer::drawClippedTriangle(const RasterVertex& a, const RasterVertex& b,
                                             const RasterVertex& c)
{
    std::vector<RasterVertex> polygon = {a, b, c};
    for (const bool useX : {true, false})
        for (const double sign : {1.0, -1.0})
            polygon = clipPolygon(polygon, useX, sign);
    for (RasterVertex& v : polygon) {
        v.x = std::clamp(v.x, -guardBand, guardBand);
        v.y = std::clamp(v.y, -guardBand, guardBand);
    }
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
        drawTriangle(polygon[0], polygon[i], polygon[i + 1]);
}
