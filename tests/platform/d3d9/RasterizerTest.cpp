#include "DeviceFixture.h"

#include <QtMath>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QRgb gradient(int x, int y)
{
    return qRgba(x * 30, y * 60, 255 - x * 20, 255);
}

QRgb checker(int x, int y)
{
    return (x + y) % 2 ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 255);
}

class RasterizerTest : public DeviceFixture {};

TEST_F(RasterizerTest, TexturedQuadIsPixelExactAndUprightWithEitherFilterAndPath)
{
    const QImage image = makeImage(8, 4, gradient);
    IDirect3DTexture9* texture = makeTexture(image);
    for (const DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR})
        for (const bool asList : {false, true})
            for (const QPoint at : {QPoint(0, 0), QPoint(5, 7)}) {
                clear(0xFF102030);
                bindTexture(texture, filter);
                drawQuad(QRectF(at, QSizeF(8, 4)), QPointF(0, 1), QPointF(1, 0), 0xFFFFFFFF, asList);
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 8; ++x)
                        ASSERT_EQ(pixel(at.x() + x, at.y() + y), image.pixel(x, y))
                            << "filter " << filter << " list " << asList << " at " << x << "," << y;
                EXPECT_EQ(pixel(at.x() + 8, at.y()), 0xFF102030u) << "right edge is exclusive";
                EXPECT_EQ(pixel(at.x(), at.y() + 4), 0xFF102030u) << "bottom edge is exclusive";
                if (at.x() > 0) {
                    EXPECT_EQ(pixel(at.x() - 1, at.y()), 0xFF102030u);
                }
            }
}

TEST_F(RasterizerTest, StripFastPathMatchesTheTrianglePathExactly)
{
    const QImage image = makeImage(4, 4, gradient);
    IDirect3DTexture9* texture = makeTexture(image);
    const QRectF corners(QPointF(3.3, 2.7), QPointF(27.9, 20.2));
    for (const DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR})
        for (const DWORD address : {D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR})
            for (const D3DCOLOR colour : {0xFFFFFFFFu, 0x80FF8040u}) {
                QImage frames[2];
                for (const bool asList : {false, true}) {
                    clear(0xFF406080);
                    bindTexture(texture, filter, address);
                    drawQuad(corners, QPointF(-0.3, 1.4), QPointF(1.7, -0.2), colour, asList);
                    frames[asList] = device->backBuffer().copy();
                }
                EXPECT_EQ(frames[0], frames[1])
                    << "filter " << filter << " address " << address << " colour " << colour;
            }
}

struct ColourCase
{
    const char* name;
    D3DCOLOR vertexColour;
    QRgb texel;
    bool texturing;
    QRgb expected;
};

TEST_F(RasterizerTest, ColourIsModulatedOrUsedAloneAndPacked)
{
    const ColourCase cases[] = {
        {"white leaves the texel", 0xFFFFFFFF, qRgba(10, 200, 30, 255), true, 0xFF0AC81E},
        {"modulate rounds per channel", 0xFF808080, qRgba(255, 100, 1, 255), true, 0xFF803201},
        {"red filter", 0xFFFF0000, qRgba(90, 90, 90, 255), true, 0xFF5A0000},
        {"colour alone when texturing is off", 0xFF123456, qRgba(255, 255, 255, 255), false, 0xFF123456},
        {"half transparent colour over black", 0x80FFFFFF, qRgba(255, 255, 255, 255), false, 0xFF808080},
    };
    for (const ColourCase& c : cases) {
        IDirect3DTexture9* texture = makeTexture(makeImage(1, 1, gradient));
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        *static_cast<QRgb*>(locked.pBits) = c.texel;
        texture->UnlockRect(0);
        bindTexture(texture);
        device->SetTextureStageState(0, D3DTSS_COLOROP, c.texturing ? D3DTOP_MODULATE : D3DTOP_DISABLE);
        clear(0xFF000000);
        drawQuad(QRectF(2, 2, 4, 4), QPointF(0, 1), QPointF(1, 0), c.vertexColour);
        EXPECT_EQ(pixel(3, 3), c.expected) << c.name;
    }
}

struct BlendCase
{
    const char* name;
    DWORD source;
    DWORD dest;
    DWORD op;
    D3DCOLOR colour;
    D3DCOLOR background;
    QRgb expected;
};

// A clear followed by opaque quads over all of it (one, or tiles) is not drawn; these frames
// show that no pixel tells: where the quads fall short, are translucent or have become
// translucent since, the clear shows as before, under what is drawn over the gap later.
TEST_F(RasterizerTest, AClearShowsWhereverTheQuadsAfterItLetItThrough)
{
    const QRgb opaqueGreen = qRgba(0, 200, 0, 255);
    const QRgb halfGreenOverRed = qRgba(127, 100, 0, 255);
    IDirect3DTexture9* texture = makeTexture(makeImage(4, 4, [](int, int) { return qRgba(0, 200, 0, 255); }));
    bindTexture(texture);
    struct Quad
    {
        QRectF corners;
        D3DCOLOR colour;
    };
    struct Case
    {
        const char* name;
        std::vector<Quad> quads;
        QRgb atOrigin;
        QRgb atLastPixel;
    };
    const std::vector<Quad> threeTiles = {{QRectF(0, 0, 16, 16), 0xFFFFFFFF},
                                          {QRectF(16, 0, 16, 16), 0xFFFFFFFF},
                                          {QRectF(0, 16, 16, 16), 0xFFFFFFFF}};
    std::vector<Quad> fourTiles = threeTiles;
    fourTiles.push_back({QRectF(16, 16, 16, 16), 0xFFFFFFFF});
    // A tile off the frame first, as a scrolled background's, draws nothing.
    std::vector<Quad> offFrameThenCovering = {{QRectF(-64, 0, 32, 32), 0xFFFFFFFF},
                                              {QRectF(0, 0, 32, 32), 0xFFFFFFFF}};
    std::vector<Quad> offFrameThenARowShort = {{QRectF(-64, 0, 32, 32), 0xFFFFFFFF},
                                               {QRectF(0, 0, 32, 31), 0xFFFFFFFF}};
    std::vector<Quad> threeTilesUnderHalf = threeTiles;
    threeTilesUnderHalf.push_back({QRectF(0, 0, 32, 32), 0x80FFFFFF});
    const Case cases[] = {
        {"covering", {{QRectF(0, 0, 32, 32), 0xFFFFFFFF}}, opaqueGreen, opaqueGreen},
        {"a row short", {{QRectF(0, 0, 32, 31), 0xFFFFFFFF}}, opaqueGreen, 0xFFFF0000u},
        {"tinted", {{QRectF(0, 0, 32, 32), 0xFF808080}}, qRgba(0, 100, 0, 255), qRgba(0, 100, 0, 255)},
        {"half transparent", {{QRectF(0, 0, 32, 32), 0x80FFFFFF}}, halfGreenOverRed, halfGreenOverRed},
        {"four tiles covering", fourTiles, opaqueGreen, opaqueGreen},
        {"a tile short", threeTiles, opaqueGreen, 0xFFFF0000u},
        {"a tile short under a half transparent quad", threeTilesUnderHalf, opaqueGreen, halfGreenOverRed},
        {"a tile off the frame, then covering", offFrameThenCovering, opaqueGreen, opaqueGreen},
        {"a tile off the frame, then a row short", offFrameThenARowShort, opaqueGreen, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear(0xFFFF0000);
        for (const Quad& quad : c.quads)
            drawQuad(quad.corners, QPointF(0, 1), QPointF(1, 0), quad.colour);
        EXPECT_EQ(pixel(0, 0), c.atOrigin);
        EXPECT_EQ(pixel(31, 31), c.atLastPixel);
    }

    // The same texture, still bound, made transparent: the clear shows through.
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    std::memset(locked.pBits, 0, 4 * 4 * 4);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    clear(0xFFFF0000);
    drawQuad(QRectF(0, 0, 32, 32));
    EXPECT_EQ(pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(31, 31), 0xFFFF0000u);
}

TEST_F(RasterizerTest, BlendsWithTheSetFactorsAndOperation)
{
    const BlendCase cases[] = {
        {"opaque replaces", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0xFF112233, 0xFFFFFFFF, 0xFF112233},
        {"transparent keeps", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0x00112233, 0xFF445566, 0xFF445566},
        {"quarter over white", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0x40000000, 0xFFFFFFFF, 0xFFBFBFBF},
        {"half red over blue", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD, 0x80FF0000, 0xFF0000FF, 0xFF80007F},
        {"additive saturates", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD, 0xFF808080, 0xFFA01020, 0xFFFF90A0},
        {"one zero copies alpha-free", D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0x10203040, 0xFFFFFFFF, 0xFF203040},
        {"reverse subtract", D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT, 0xFF102030, 0xFF808080, 0xFF706050},
        {"multiply by dest colour", D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD, 0xFFFF8000, 0xFF80FF40, 0xFF808000},
    };
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    for (const BlendCase& c : cases) {
        clear(c.background);
        device->SetRenderState(D3DRS_SRCBLEND, c.source);
        device->SetRenderState(D3DRS_DESTBLEND, c.dest);
        device->SetRenderState(D3DRS_BLENDOP, c.op);
        drawQuad(QRectF(0, 0, 8, 8), QPointF(0, 1), QPointF(1, 0), c.colour);
        EXPECT_EQ(pixel(4, 4), c.expected) << c.name;
    }
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    clear(0xFFFFFFFF);
    drawQuad(QRectF(0, 0, 8, 8), QPointF(0, 1), QPointF(1, 0), 0x00123456);
    EXPECT_EQ(pixel(4, 4), 0xFF123456u) << "blending off writes the colour";
}

TEST_F(RasterizerTest, BlendedTextureUsesTexelAlphaTimesColourAlpha)
{
    IDirect3DTexture9* texture = makeTexture(makeImage(2, 1, [](int x, int) {
        return x == 0 ? qRgba(255, 0, 0, 255) : qRgba(255, 0, 0, 128);
    }));
    bindTexture(texture);
    clear(0xFF0000FF);
    drawQuad(QRectF(0, 0, 2, 1), QPointF(0, 1), QPointF(1, 0), 0x80FFFFFF);
    EXPECT_EQ(pixel(0, 0), 0xFF80007Fu);
    EXPECT_EQ(pixel(1, 0), 0xFF4000BFu);
}

TEST_F(RasterizerTest, PositiveRotationAboutMinusZTurnsCounterClockwiseOnScreen)
{
    const QImage image = makeImage(4, 4, gradient);
    bindTexture(makeTexture(image));
    ID3DXMatrixStack* stack = nullptr;
    ASSERT_EQ(D3DXCreateMatrixStack(0, &stack), D3D_OK);
    const D3DXVECTOR3 axis(0, 0, -1);
    // The engine's order: move to the centre, rotate, move the quad's centre to the origin.
    stack->TranslateLocal(10, 10, 0);
    stack->RotateAxisLocal(&axis, 90.0f * D3DX_PI / 180.0f);
    stack->TranslateLocal(-2, -2, 0);
    device->SetTransform(D3DTS_WORLD, stack->GetTop());
    clear(0xFF000000);
    drawQuad(QRectF(0, 0, 4, 4));
    stack->Release();
    // The half-pixel shift of the vertices turns with the quad: it lands one pixel lower.
    const QImage turned = image.transformed(QTransform().rotate(-90));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(pixel(8 + x, 9 + y), turned.pixel(x, y)) << x << "," << y;
    EXPECT_EQ(pixel(7, 9), 0xFF000000u);
    EXPECT_EQ(pixel(12, 9), 0xFF000000u);
    EXPECT_EQ(pixel(8, 8), 0xFF000000u);
}

TEST_F(RasterizerTest, RotatedQuadCoversItsAreaWithTheFillRule)
{
    createDevice(64, 64);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    for (const float degrees : {0.0f, 17.0f, 45.0f, 90.0f, 133.0f}) {
        D3DXMATRIX world, rotation, toCentre, back;
        D3DXMatrixTranslation(&back, -10, -10, 0);
        D3DXMatrixRotationZ(&rotation, degrees * D3DX_PI / 180.0f);
        D3DXMatrixTranslation(&toCentre, 32.25f, 31.75f, 0);
        world = back * rotation * toCentre;
        device->SetTransform(D3DTS_WORLD, &world);
        clear(0xFF000000);
        // Two halves of a 20 x 20 square drawn additively: overlap would show as 2, gaps as 0.
        drawQuad(QRectF(0, 0, 20, 7.3), QPointF(0, 1), QPointF(1, 0), 0xFF000001);
        drawQuad(QRectF(0, 7.3, 20, 12.7), QPointF(0, 1), QPointF(1, 0), 0xFF000001);
        int covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int value = qBlue(pixel(x, y));
                ASSERT_LE(value, 1) << degrees << " degrees at " << x << "," << y;
                covered += value;
            }
        EXPECT_NEAR(covered, 400, 24) << degrees << " degrees";
    }
}

TEST_F(RasterizerTest, AdjacentQuadsAndTrianglesCoverEachPixelOnce)
{
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    // Pre-transformed vertices put edges exactly through pixel centres, where the rule decides.
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    struct Screen
    {
        float x, y, z, rhw;
        D3DCOLOR colour;
    };
    const float splits[] = {10.0f, 10.5f, 10.25f, 11.0f};
    for (const float split : splits) {
        clear(0xFF000000);
        device->BeginScene();
        const Screen left[] = {{2, 2, 0, 1, 1}, {split, 2, 0, 1, 1}, {2, 20, 0, 1, 1}, {split, 20, 0, 1, 1}};
        const Screen right[] = {{split, 2, 0, 1, 1}, {25, 2, 0, 1, 1}, {split, 20, 0, 1, 1}, {25, 20, 0, 1, 1}};
        // A fan around a centre on a pixel centre: four triangles meeting at one point.
        const Screen fan[] = {{16, 26, 0, 1, 1}, {12, 22, 0, 1, 1}, {20, 22, 0, 1, 1},
                              {20, 30, 0, 1, 1}, {12, 30, 0, 1, 1}, {12, 22, 0, 1, 1}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, left, sizeof(Screen));
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, right, sizeof(Screen));
        device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 4, fan, sizeof(Screen));
        device->EndScene();
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool inBand = x >= 2 && x < 25 && y >= 2 && y < 20;
                const bool inFan = x >= 12 && x < 20 && y >= 22 && y < 30;
                ASSERT_EQ(qBlue(pixel(x, y)), inBand || inFan ? 1 : 0)
                    << "split " << split << " at " << x << "," << y;
            }
    }
}

struct AddressCase
{
    DWORD mode;
    int expected[12];
};

TEST_F(RasterizerTest, AddressModesRepeatMirrorOrClampOutsideTheTexture)
{
    // Four texels, coordinates from -1 to 2: three images' widths across twelve pixels, along
    // a row and down a column (one texel a pixel, copied row by row).
    IDirect3DTexture9* row = makeTexture(makeImage(4, 1, [](int x, int) {
        return qRgba(x * 60, 0, 0, 255);
    }));
    IDirect3DTexture9* column = makeTexture(makeImage(1, 4, [](int, int y) {
        return qRgba(y * 60, 0, 0, 255);
    }));
    const AddressCase cases[] = {
        {D3DTADDRESS_WRAP, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
        {D3DTADDRESS_MIRROR, {3, 2, 1, 0, 0, 1, 2, 3, 3, 2, 1, 0}},
        {D3DTADDRESS_CLAMP, {0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 3}},
    };
    for (const AddressCase& c : cases) {
        bindTexture(row, D3DTEXF_POINT, c.mode);
        clear(0xFF000000);
        drawQuad(QRectF(0, 0, 12, 1), QPointF(-1, 1), QPointF(2, 0));
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(qRed(pixel(x, 0)), c.expected[x] * 60) << "mode " << c.mode << " pixel " << x;
        bindTexture(column, D3DTEXF_POINT, c.mode);
        clear(0xFF000000);
        drawQuad(QRectF(0, 0, 1, 12), QPointF(0, 2), QPointF(1, -1));
        for (int y = 0; y < 12; ++y)
            EXPECT_EQ(qRed(pixel(0, y)), c.expected[y] * 60) << "mode " << c.mode << " row " << y;
    }
}

TEST_F(RasterizerTest, LinearFilteringBlendsNeighbouringTexels)
{
    // Two texels, black and white, stretched over eight pixels.
    IDirect3DTexture9* texture = makeTexture(makeImage(2, 1, [](int x, int) {
        return x == 0 ? qRgba(0, 0, 0, 255) : qRgba(255, 255, 255, 255);
    }));
    bindTexture(texture, D3DTEXF_LINEAR, D3DTADDRESS_CLAMP);
    clear(0xFF000000);
    drawQuad(QRectF(0, 0, 8, 1));
    const int expected[] = {0, 0, 31, 95, 159, 223, 255, 255};
    for (int x = 0; x < 8; ++x)
        EXPECT_NEAR(qRed(pixel(x, 0)), expected[x], 1) << "pixel " << x;
    bindTexture(texture, D3DTEXF_POINT, D3DTADDRESS_CLAMP);
    drawQuad(QRectF(0, 0, 8, 1));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(qRed(pixel(x, 0)), x < 4 ? 0 : 255) << "point pixel " << x;
}

TEST_F(RasterizerTest, MinificationAndMagnificationFiltersApplyByScale)
{
    IDirect3DTexture9* texture = makeTexture(makeImage(8, 8, checker));
    bindTexture(texture, D3DTEXF_POINT, D3DTADDRESS_CLAMP);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    clear(0xFF000000);
    drawQuad(QRectF(0, 0, 4, 4)); // minified: linear averages the checker to grey
    const int minified = qRed(pixel(1, 1));
    EXPECT_GT(minified, 60);
    EXPECT_LT(minified, 200);
    drawQuad(QRectF(0, 0, 16, 16)); // magnified: point keeps pure black and white
    for (int x = 0; x < 16; ++x)
        EXPECT_TRUE(qRed(pixel(x, 5)) == 0 || qRed(pixel(x, 5)) == 255) << x;
}

TEST_F(RasterizerTest, GouraudInterpolatesAndFlatUsesTheFirstVertex)
{
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    std::vector<QuadVertex> v = quadVertices(QRectF(0, 0, 17, 1), QPointF(0, 1), QPointF(1, 0), 0xFFFF0000);
    v[1].colour = v[3].colour = 0xFF0000FF;
    device->BeginScene();
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), sizeof(QuadVertex));
    // Pixel centres lie 0.5, 8.5 and 16.5 of 17 pixels from the red edge; values round.
    EXPECT_EQ(pixel(0, 0), 0xFFF80008u);
    EXPECT_EQ(pixel(8, 0), 0xFF800080u);
    EXPECT_EQ(pixel(16, 0), 0xFF0800F8u);
    device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), sizeof(QuadVertex));
    device->EndScene();
    // Each triangle of the strip takes its first vertex's colour: v0 red, v1 blue.
    EXPECT_EQ(pixel(2, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(14, 0), 0xFF0000FFu);
}

TEST_F(RasterizerTest, CullingDropsTrianglesByTheirWindingOnScreen)
{
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // The back-end's strip runs top-left, top-right, bottom-left: clockwise on screen.
    const DWORD modes[] = {D3DCULL_NONE, D3DCULL_CCW, D3DCULL_CW};
    const bool drawn[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        device->SetRenderState(D3DRS_CULLMODE, modes[i]);
        for (const bool asList : {false, true}) {
            clear(0xFF000000);
            drawQuad(QRectF(0, 0, 8, 8), QPointF(0, 1), QPointF(1, 0), 0xFFFFFFFF, asList);
            EXPECT_EQ(pixel(1, 6) == 0xFFFFFFFFu, drawn[i]) << "mode " << modes[i] << " list " << asList;
        }
    }
}

TEST_F(RasterizerTest, TransformsMoveScaleAndComposeInStackOrder)
{
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    ID3DXMatrixStack* stack = nullptr;
    ASSERT_EQ(D3DXCreateMatrixStack(0, &stack), D3D_OK);
    stack->Push();
    stack->TranslateLocal(10, 4, 0);
    stack->ScaleLocal(2, 3, 1); // acts first: the 2 x 2 quad becomes 4 x 6, then moves
    device->SetTransform(D3DTS_WORLD, stack->GetTop());
    clear(0xFF000000);
    drawQuad(QRectF(0.25, 0.25, 2, 2), QPointF(0, 1), QPointF(1, 0), 0xFFFFFFFF);
    stack->Pop();
    device->SetTransform(D3DTS_WORLD, stack->GetTop());
    stack->Release();
    int count = 0;
    QRect bounds;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (pixel(x, y) == 0xFFFFFFFFu) {
                ++count;
                bounds |= QRect(x, y, 1, 1);
            }
    EXPECT_EQ(count, 24);
    EXPECT_EQ(bounds, QRect(10, 4, 4, 6));

    // A view transform applies after the world transform.
    D3DXMATRIX view;
    D3DXMatrixTranslation(&view, 5, 0, 0);
    device->SetTransform(D3DTS_VIEW, &view);
    clear(0xFF000000);
    drawQuad(QRectF(0, 0, 1, 1));
    EXPECT_EQ(pixel(5, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(0, 0), 0xFF000000u);
}

TEST_F(RasterizerTest, ClippingKeepsHugeAndOffscreenQuadsInsideTheBuffer)
{
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    clear(0xFF000000);
    drawQuad(QRectF(-1e6, -1e6, 2e6, 2e6), QPointF(0, 1), QPointF(1, 0), 0xFF00FF00);
    EXPECT_EQ(pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(pixel(31, 31), 0xFF00FF00u);
    D3DXMATRIX world;
    D3DXMatrixRotationZ(&world, 0.3f);
    device->SetTransform(D3DTS_WORLD, &world);
    clear(0xFF000000);
    drawQuad(QRectF(-50000, -50000, 100000, 100000), QPointF(0, 1), QPointF(1, 0), 0xFF0000FF);
    drawQuad(QRectF(100, 100, 10, 10), QPointF(0, 1), QPointF(1, 0), 0xFFFF0000);
    EXPECT_EQ(pixel(16, 16), 0xFF0000FFu);
    EXPECT_EQ(pixel(31, 0), 0xFF0000FFu);

    // Quads wholly beyond the range of an int row number draw nothing.
    D3DXMatrixIdentity(&world);
    device->SetTransform(D3DTS_WORLD, &world);
    for (const double far : {3e9, -3e9}) {
        drawQuad(QRectF(0, far, 10, 10), QPointF(0, 1), QPointF(1, 0), 0xFFFF0000);
        drawQuad(QRectF(far, 0, 10, 10), QPointF(0, 1), QPointF(1, 0), 0xFFFF0000);
    }
    EXPECT_EQ(pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixel(31, 31), 0xFF0000FFu);
}

// Drawing the same frame in other ways: single pixels instead of vector units, one band
// instead of one per thread.
class EquivalentPathsTest : public DeviceFixture
{
protected:
    void TearDown() override
    {
        SoftwareRasterizer::limitVectorUnits(SoftwareRasterizer::availableVectorUnits());
        DrawQueue::setThreadCount(0);
        DeviceFixture::TearDown();
    }

    // The texture drawMix draws with: every texel differs, in colour and alpha.
    void makeMixTexture()
    {
        makeTexture(makeImage(32, 32, [](int x, int y) {
            return qRgba(x * 8, y * 8, (x * y) & 255, (x * 37 + y * 11) % 256);
        }));
    }

    // Quads of every width from 1 to 20 (every vector tail), blended and opaque, plain,
    // coloured and untextured, some scaled and one rotated.
    QImage drawMix()
    {
        clear(0xFF336699);
        for (int width = 1; width <= 20; ++width) {
            const float y = float(width) * 1.5f;
            bindTexture(textures[0], D3DTEXF_POINT);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            drawQuad(QRectF(0, y, width, 1), QPointF(0, 1), QPointF(width / 32.0, 0));
            // Texels side by side, tinted, as glyphs are drawn.
            drawQuad(QRectF(width, y + 0.5, width, 1), QPointF(0, 1), QPointF(width / 32.0, 0),
                     0xC0FF8020);
            drawQuad(QRectF(22, y, width, 1), QPointF(0, 1), QPointF(1, 0), 0xC0FF8020);
            bindTexture(textures[0], D3DTEXF_LINEAR);
            drawQuad(QRectF(44, y, width, 1.2), QPointF(0.1, 1), QPointF(0.7, 0.3), 0xFFFFFFFF);
            device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
            drawQuad(QRectF(66, y, width, 1), QPointF(0, 1), QPointF(1, 0), 0x80FF0000 + DWORD(width));
        }
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        D3DXMATRIX world;
        D3DXMatrixRotationZ(&world, 0.4f);
        device->SetTransform(D3DTS_WORLD, &world);
        drawQuad(QRectF(30, 0, 40, 30), QPointF(0, 1), QPointF(1, 0), 0xE0FFFFFF);
        // Turned and scaled quads, point sampled in each address mode beyond the texture's
        // edges, blended with and without a colour, and one written without blending.
        const DWORD modes[] = {D3DTADDRESS_CLAMP, D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR};
        for (int i = 0; i < 3; ++i) {
            bindTexture(textures[0], D3DTEXF_POINT, modes[i]);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, i == 2 ? FALSE : TRUE);
            D3DXMatrixRotationZ(&world, 0.3f + 0.9f * float(i));
            world._41 = 20.0f + 28.0f * float(i);
            world._42 = 3.0f;
            device->SetTransform(D3DTS_WORLD, &world);
            drawQuad(QRectF(0, 0, 25, 19), QPointF(-0.3, 1.4), QPointF(1.2, -0.1),
                     i == 1 ? 0xFFFFFFFF : 0xC080FF40);
        }
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        D3DXMatrixIdentity(&world);
        device->SetTransform(D3DTS_WORLD, &world);
        return device->backBuffer().copy();
    }
};

// Every width of vector units the processor has (SSE2, AVX2, AVX-512), so the narrower
// paths are checked on a processor that would otherwise use only the widest.
TEST_F(EquivalentPathsTest, VectorUnitsGiveTheSamePixelsAsOnePixelAtATime)
{
    createDevice(96, 36);
    makeMixTexture();
    SoftwareRasterizer::limitVectorUnits(0);
    const QImage single = drawMix();
    for (int level = 1; level <= SoftwareRasterizer::availableVectorUnits(); ++level) {
        SCOPED_TRACE(level);
        SoftwareRasterizer::limitVectorUnits(level);
        const QImage vector = drawMix();
        ASSERT_EQ(vector.size(), single.size());
        for (int y = 0; y < vector.height(); ++y)
            for (int x = 0; x < vector.width(); ++x)
                ASSERT_EQ(vector.pixel(x, y), single.pixel(x, y)) << x << "," << y;
    }
}

// Every alpha over every source value of each channel, on targets of many colours, plain
// and tinted: the blend's arithmetic has no value at which a vector path differs.
TEST_F(EquivalentPathsTest, BlendsOfEveryAlphaAndColourGiveTheSamePixelsOnEveryPath)
{
    createDevice(256, 256);
    makeTexture(makeImage(256, 256, [](int x, int y) {
        return qRgba((x * 7 + y * 3) & 255, (x * 5 + y * 11) & 255, (x ^ (y * 3)) & 255, 255);
    }));
    makeTexture(makeImage(256, 256, [](int x, int y) {
        return qRgba(y, 255 - y, (x * y) & 255, x);
    }));
    const auto draw = [&](D3DCOLOR colour) {
        bindTexture(textures[0]);
        drawQuad(QRectF(0, 0, 256, 256));
        bindTexture(textures[1]);
        drawQuad(QRectF(0, 0, 256, 256), QPointF(0, 1), QPointF(1, 0), colour);
        return device->backBuffer().copy();
    };
    for (const D3DCOLOR colour : {D3DCOLOR(0xFFFFFFFF), D3DCOLOR(0xC0FF8020)}) {
        SCOPED_TRACE(colour);
        SoftwareRasterizer::limitVectorUnits(0);
        const QImage single = draw(colour);
        for (int level = 1; level <= SoftwareRasterizer::availableVectorUnits(); ++level) {
            SCOPED_TRACE(level);
            SoftwareRasterizer::limitVectorUnits(level);
            const QImage vector = draw(colour);
            for (int y = 0; y < vector.height(); ++y)
                for (int x = 0; x < vector.width(); ++x)
                    ASSERT_EQ(vector.pixel(x, y), single.pixel(x, y)) << x << "," << y;
        }
    }
}

// One thread draws each command as it comes, and a clear waits until the next command shows
// whether it covers it; several threads queue them all. A clear must show wherever the quad
// after it lets it through, and when nothing follows it, on either.
TEST_F(EquivalentPathsTest, ClearsShowAsMuchOnOneThreadAsQueuedOnSeveral)
{
    IDirect3DTexture9* texture =
        makeTexture(makeImage(4, 4, [](int, int) { return qRgba(0, 200, 0, 255); }));
    bindTexture(texture);
    struct Case
    {
        const char* name;
        QRectF corners; // empty: nothing after the clear
        D3DCOLOR colour;
        QRgb atLastPixel;
    };
    const Case cases[] = {
        {"covering", QRectF(0, 0, 32, 32), 0xFFFFFFFF, qRgba(0, 200, 0, 255)},
        {"a row short", QRectF(0, 0, 32, 31), 0xFFFFFFFF, 0xFFFF0000u},
        {"half transparent", QRectF(0, 0, 32, 32), 0x80FFFFFF, qRgba(127, 100, 0, 255)},
        {"nothing after it", QRectF(), 0xFFFFFFFF, 0xFFFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage frames[2];
        for (const int threads : {1, 4}) {
            DrawQueue::setThreadCount(threads);
            clear(0xFF0000FF);
            pixel(0, 0); // draws the frame so far
            clear(0xFFFF0000);
            if (!c.corners.isEmpty())
                drawQuad(c.corners, QPointF(0, 1), QPointF(1, 0), c.colour);
            frames[threads == 1 ? 0 : 1] = device->backBuffer().copy();
        }
        EXPECT_EQ(frames[0].pixel(31, 31), c.atLastPixel);
        EXPECT_EQ(frames[0], frames[1]);
    }
}

TEST_F(EquivalentPathsTest, BandsOnThreadsGiveTheSamePixelsAsOneBand)
{
    createDevice(96, 96);
    makeMixTexture();
    DrawQueue::setThreadCount(6);
    // Band borders every 16 rows cut through the rotated quad and the short rows alike.
    const QImage banded = drawMix();
    for (int y = 20; y < 96; y += 7)
        drawQuad(QRectF(3, y, 90, 5.5), QPointF(0, 1), QPointF(1, 0), 0x90FFFFFF);
    const QImage bandedMore = device->backBuffer().copy();
    DrawQueue::setThreadCount(1);
    EXPECT_EQ(drawMix(), banded);
    for (int y = 20; y < 96; y += 7)
        drawQuad(QRectF(3, y, 90, 5.5), QPointF(0, 1), QPointF(1, 0), 0x90FFFFFF);
    EXPECT_EQ(device->backBuffer(), bandedMore);
}

// Many more draws than a batch of the queue: with several threads, workers draw the first
// batches while later ones are recorded. A texture rewritten in the middle of the frame must
// be seen as it was by the draws before and as it is by the draws after.
TEST_F(EquivalentPathsTest, WorkersDrawingWhileTheFrameIsRecordedGiveTheSamePixelsAsOneThread)
{
    createDevice(96, 96);
    const auto drawMany = [this] {
        makeMixTexture();
        IDirect3DTexture9* texture = textures.back();
        clear(0xFF202020);
        for (int i = 0; i < 1500; ++i) {
            if (i == 700) {
                D3DLOCKED_RECT locked;
                texture->LockRect(0, &locked, nullptr, 0);
                std::fill_n(static_cast<DWORD*>(locked.pBits), 32 * 32, 0x80FF00FFu);
                texture->UnlockRect(0);
            }
            bindTexture(texture, i % 3 == 0 ? D3DTEXF_LINEAR : D3DTEXF_POINT);
            D3DXMATRIX world;
            D3DXMatrixRotationZ(&world, i % 7 == 0 ? 0.1f * float(i % 13) : 0.0f);
            device->SetTransform(D3DTS_WORLD, &world);
            const QRectF corners((i * 37) % 90, (i * 53) % 90, 3 + i % 9, 2 + i % 11);
            drawQuad(corners, QPointF(0, 1), QPointF(1, 0), 0xFFFFFFFFu - DWORD(i % 5) * 0x30101010u);
        }
        return device->backBuffer().copy();
    };
    DrawQueue::setThreadCount(8);
    const QImage threaded = drawMany();
    DrawQueue::setThreadCount(1);
    EXPECT_EQ(drawMany(), threaded);
}

// Present hands a frame over and returns while it is drawn; the next frame is recorded
// meanwhile into the other buffer. Each frame must come out as on one thread, whether it is
// read while the next one is recorded, its texture is rewritten just after Present, or a
// back buffer read makes both be drawn at once.
TEST_F(EquivalentPathsTest, FramesDrawnWhileTheNextIsRecordedGiveTheSamePixelsAsOneThread)
{
    createDevice(96, 96);
    const auto presentFrames = [this] {
        makeMixTexture();
        IDirect3DTexture9* texture = textures.back();
        std::vector<QImage> shown;
        for (int frame = 0; frame < 5; ++frame) {
            clear(0xFF202020u + DWORD(frame) * 0x00102030u);
            for (int i = 0; i < 600; ++i) {
                if (i == 300 && frame > 0) // the frame before, still being drawn
                    shown.push_back(d3d9PresentedFrame(&window).copy());
                if (i == 400 && frame == 3) // both frames drawn at once
                    shown.push_back(device->backBuffer().copy());
                bindTexture(texture, i % 4 == 0 ? D3DTEXF_LINEAR : D3DTEXF_POINT);
                const int k = i + frame * 17;
                const QRectF corners((k * 37) % 90, (k * 53) % 90, 3 + k % 9, 2 + k % 11);
                drawQuad(corners, QPointF(0, 1), QPointF(1, 0), 0xFFFFFFFFu - DWORD(k % 5) * 0x30101010u);
            }
            EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            if (frame % 2 == 1) { // the frame handed over samples the texture as it was
                D3DLOCKED_RECT locked;
                texture->LockRect(0, &locked, nullptr, 0);
                std::fill_n(static_cast<DWORD*>(locked.pBits), 32 * 32, 0x80FF00FFu + DWORD(frame));
                texture->UnlockRect(0);
            }
        }
        shown.push_back(device->lastPresentedFrame().copy());
        return shown;
    };
    DrawQueue::setThreadCount(8);
    const std::vector<QImage> threaded = presentFrames();
    DrawQueue::setThreadCount(1);
    const std::vector<QImage> single = presentFrames();
    ASSERT_EQ(threaded.size(), single.size());
    for (std::size_t i = 0; i < single.size(); ++i)
        EXPECT_EQ(threaded[i], single[i]) << i;
}

// The window may show a frame after its device is gone, and a reset comes between frames:
// either finishes the frame handed over rather than leave it half drawn.
TEST_F(EquivalentPathsTest, AFrameBeingDrawnIsFinishedWhenItsDeviceGoesOrResets)
{
    for (const bool release : {true, false}) {
        SCOPED_TRACE(release ? "release" : "reset");
        createDevice(96, 96);
        DrawQueue::setThreadCount(8);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
        clear(0xFF000000);
        // Whole-frame quads, so that much of the frame is left to draw after Present; the
        // last one covers the frame in green.
        for (int i = 0; i < 400; ++i)
            drawQuad(QRectF(0, 0, 96, 96), QPointF(0, 1), QPointF(1, 0), 0x20FFFFFF);
        drawQuad(QRectF(0, 0, 96, 96), QPointF(0, 1), QPointF(1, 0), 0xFF00FF00);
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        if (release) {
            device->Release();
            device = nullptr;
        } else {
            ASSERT_EQ(device->Reset(&parameters), D3D_OK);
        }
        QImage green(96, 96, QImage::Format_RGB32);
        green.fill(0xFF00FF00u);
        EXPECT_EQ(d3d9PresentedFrame(&window), green);
    }
}

// A reset drops a frame that workers are drawing; the next frame draws as usual.
TEST_F(EquivalentPathsTest, ResetWhileWorkersDrawDropsTheFrame)
{
    createDevice(96, 96);
    DrawQueue::setThreadCount(8);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    clear(0xFF000000);
    for (int i = 0; i < 2000; ++i)
        drawQuad(QRectF(i % 80, i % 90, 16, 6), QPointF(0, 1), QPointF(1, 0), 0x20FFFFFF);
    ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    setupBackEndStates();
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    clear(0xFF000000);
    drawQuad(QRectF(4, 4, 8, 8), QPointF(0, 1), QPointF(1, 0), 0xFF00FF00);
    EXPECT_EQ(pixel(5, 5), 0xFF00FF00u);
    EXPECT_EQ(pixel(40, 40), 0xFF000000u);
}

} // namespace
