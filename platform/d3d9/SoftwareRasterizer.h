#pragma once

#include "platform/d3d9/D3D9Types.h"

#include <QRect>

#include <cstdint>

namespace span {
struct Setup;
struct PlaneValue;
}

// A vertex after transformation: screen position in pixels (pixel centres at integers),
// texture coordinate and diffuse colour.
struct RasterVertex
{
    double x = 0.0;
    double y = 0.0;
    float u = 0.0f;
    float v = 0.0f;
    D3DCOLOR colour = 0xFFFFFFFF;
};

// The pipeline state one draw uses: texture stage 0, sampler 0, blending and shading.
struct RasterState
{
    const std::uint32_t* texels = nullptr; // null: no texture bound (samples opaque black)
    int textureWidth = 0;
    int textureHeight = 0;
    bool textureHasAlpha = true;           // false for X8R8G8B8: alpha reads as 255
    bool textureOpaque = false;            // every texel reads with alpha 255
    DWORD minFilter = D3DTEXF_POINT;
    DWORD magFilter = D3DTEXF_POINT;
    DWORD addressU = D3DTADDRESS_WRAP;
    DWORD addressV = D3DTADDRESS_WRAP;
    DWORD colourOp = D3DTOP_MODULATE;
    DWORD colourArg1 = D3DTA_TEXTURE;
    DWORD colourArg2 = D3DTA_CURRENT;
    DWORD alphaOp = D3DTOP_SELECTARG1;
    DWORD alphaArg1 = D3DTA_TEXTURE;
    DWORD alphaArg2 = D3DTA_CURRENT;
    D3DCOLOR textureFactor = 0xFFFFFFFF;
    bool blendEnabled = false;
    DWORD sourceBlend = D3DBLEND_ONE;
    DWORD destBlend = D3DBLEND_ZERO;
    DWORD blendOp = D3DBLENDOP_ADD;
    bool flatShading = false;
};

// Scan converts triangles into a Format_RGB32 image with integer edge functions (8 bits of
// sub-pixel precision), Direct3D 9's pixel centres and a top-left fill rule, and shades the
// covered pixels: texture sampling (point or bilinear with wrap, mirror or clamp addressing),
// the texture-stage colour and alpha operations and alpha blending, all in integer arithmetic.
// Attributes are interpolated linearly in screen space.
class SoftwareRasterizer
{
public:
    SoftwareRasterizer();
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // The widest vector units spans may use: 0 none (one pixel at a time), 1 SSE2, 2 AVX2,
    // 3 AVX-512. By default they use the widest the processor has, and a higher limit gives
    // that. Every width gives the same pixels; tests compare them.
    static void limitVectorUnits(int level);

    // The widest vector units the processor has, as such a level.
    static int availableVectorUnits();

    // Draws into the 32-bit pixels at targetBits, rows bytesPerLine apart, touching only pixels
    // inside targetClip (which must lie within the pixels).
    void setTarget(uchar* targetBits, qsizetype bytesPerLine, const QRect& targetClip);

    // Fills rect (within the clip) with the opaque colour.
    void fill(const QRect& rect, D3DCOLOR colour);

    // The state for the following draws.
    void setState(const RasterState& newState);

    // Draws one triangle, whatever its winding.
    void drawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);

    // True when the quad of the strip v[0], v[1], v[2], v[3] is a rectangle drawRectangle
    // takes: the corners axis aligned, the texture coordinate u depending on x alone and v on
    // y alone, one colour, and every corner within the range drawn without clipping.
    static bool isRectangle(const RasterVertex v[4]);

    // Draws such a rectangle: exactly the pixels and values the two triangles of the strip
    // give, a row at a time. Its first three corners determine it (the fourth lies across
    // from the first, with the second's u and the third's v), so only they are read.
    void drawRectangle(const RasterVertex v[3]);

    // The pixels the rectangle v (isRectangle holds) covers, unclipped.
    static QRect rectangleArea(const RasterVertex v[4]);

    // True when drawing the rectangle v (isRectangle holds) with state inside clip gives every
    // pixel of area a value that does not depend on the pixel's value before: an opaque,
    // point-sampled texture written or blended source over. A fill of area just before it
    // would then be unseen.
    static bool overwrites(const RasterState& state, const QRect& clip, const RasterVertex v[4],
                           const QRect& area);

private:
    struct SnappedVertex;
    void buildColumnTables(span::PlaneValue s, int count);
    // Sets up the planes of the triangle a, b, c from the pixel (originX, originY).
    bool prepareSetup(const SnappedVertex& a, const SnappedVertex& b, const SnappedVertex& c,
                      int originX, int originY);
    // The same for a rectangle (a, b along x, a, c along y), from its edges alone.
    bool prepareRectangle(const SnappedVertex& a, const SnappedVertex& b, const SnappedVertex& c,
                          int originX, int originY);
    // Point or bilinear sampling for the planes set up, by the filters and the scale.
    void chooseFilter();
    // The primitive's one colour (the first vertex's) and the stage operation it leaves.
    void setDiffuse(D3DCOLOR colour);
    void drawClippedTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);

    uchar* bits = nullptr;
    qsizetype pitch = 0;
    QRect clip;
    RasterState state;
    span::Setup* spanSetup;
};
