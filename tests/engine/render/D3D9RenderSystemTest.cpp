#include "DrawingCases.h"

#include "engine/render/D3D9Widget.h"
#include "engine/render/QuadVertex.h"

#include <QElapsedTimer>

#include <array>
#include <limits>

namespace {

// The strip of a quad from (0, 0) to (64, 32) showing the whole texture upright: corners half a
// pixel up and left, v turned to run downwards.
TEST(QuadVertexTest, StripMovesCornersByHalfAPixelAndTurnsV)
{
    const std::array<QuadVertex, 4> strip =
        quadStrip(Float2{0, 0}, Float2{64, 32}, Float2{0, 1}, Float2{1, 0}, 0x80FF0000);
    const float expected[4][4] = {
        {-0.5f, -0.5f, 0, 0}, {63.5f, -0.5f, 1, 0}, {-0.5f, 31.5f, 0, 1}, {63.5f, 31.5f, 1, 1}};
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& v = strip[std::size_t(i)];
        EXPECT_EQ((std::array<float, 5>{v.x, v.y, v.z, v.u, v.v}),
                  (std::array<float, 5>{expected[i][0], expected[i][1], 0, expected[i][2],
                                        expected[i][3]}))
            << "vertex " << i;
        EXPECT_EQ(v.colour, 0x80FF0000u);
    }
}

using D3D9DrawingTest = RenderTest;

TEST_F(D3D9DrawingTest, TexturedQuadAtOriginIsPixelExactAndUpright)
{
    drawingCases::texturedQuadAtOriginIsPixelExactAndUpright(&drawFrame);
}

TEST_F(D3D9DrawingTest, TextureCoordinatesSelectPartOfTheImage)
{
    drawingCases::textureCoordinatesSelectPartOfTheImage(&drawFrame);
}

struct PackCase
{
    Float4 colour;
    QRgb expected;
};

TEST_F(D3D9DrawingTest, ColoursPackByTruncationAndClamping)
{
    const PackCase cases[] = {
        {{1.5f, -0.2f, 0.5f, 1.0f}, qRgb(255, 0, 127)},
        {{0.999f, 0.0039f, 0.25f, 1.0f}, qRgb(254, 0, 63)},
        {{1.0f, 1.0f, 1.0f, 1.0f}, qRgb(255, 255, 255)},
        {{std::numeric_limits<float>::quiet_NaN(), 1.0f, 1.0f, 1.0f}, qRgb(0, 255, 255)},
    };
    for (const PackCase& c : cases) {
        const QImage frame = drawFrame([&c] {
            RenderManager::setTexturingEnabled(false);
            RenderManager::setColor(c.colour);
            RenderManager::drawQuad(Float2{0, 0}, Float2{8, 8});
        });
        EXPECT_EQ(pixel(frame, 4, 4), c.expected & 0xFFFFFF)
            << c.colour.x << " " << c.colour.y << " " << c.colour.z;
    }
    EXPECT_FALSE(RenderManager::isTexturingEnabled());
}

TEST_F(D3D9DrawingTest, ColourModulatesTheTextureAndAlphaBlends)
{
    drawingCases::colourModulatesTheTextureAndAlphaBlends(&drawFrame);
}

TEST_F(D3D9DrawingTest, RotationAboutNegativeZTurnsCounterClockwiseOnScreen)
{
    drawingCases::rotationAboutNegativeZTurnsCounterClockwiseOnScreen(&drawFrame);
}

TEST_F(D3D9DrawingTest, CallMadeLastActsFirstAndPopRestores)
{
    drawingCases::callMadeLastActsFirstAndPopRestores(&drawFrame);
}

TEST_F(D3D9DrawingTest, EveryFrameStartsFromTheIdentity)
{
    drawingCases::everyFrameStartsFromTheIdentity(&drawFrame);
}

TEST_F(D3D9DrawingTest, EachTextureKeepsItsOwnFilterAndAddressing)
{
    drawingCases::eachTextureKeepsItsOwnFilterAndAddressing(&drawFrame);
}

// The render system sends a texture's filtering and addressing only when they differ from
// what the device has: a new device (the window made anew) starts from its own defaults, so a
// texture with the same states as the last one bound must still send them. Drawn at u from 0
// to 2: clamping shows the green right half beyond u = 1, the default wrapping red at u = 1.25.
TEST_F(D3D9DrawingTest, TextureStatesReachTheDeviceOfAWindowMadeAnew)
{
    const auto drawClamped = [](const char* name) {
        return drawFrame([name] {
            TextureManager::bindTexture(name);
            RenderManager::drawTexturedQuad(Float2{0, 0}, Float2{64, 8}, Float2{0, 1}, Float2{2, 0});
        });
    };
    const QRgb green = qRgb(0, 255, 0) & 0xFFFFFF;
    addTexture("first", drawingCases::halvesImage(), false, 0);
    addTexture("second", drawingCases::halvesImage(), false, 0);
    ASSERT_EQ(pixel(drawClamped("first"), 40, 4), green);

    QObject::connect(TextureManager::instance(), &TextureManager::reloadTextures,
                     [] { addTexture("second", drawingCases::halvesImage(), false, 0); });
    ASSERT_TRUE(RenderManager::changeSettings(RenderManager::getDisplaySettings()));
    const QImage frame = drawClamped("second");
    EXPECT_EQ(pixel(frame, 40, 4), green) << "clamped on the new device";
    EXPECT_EQ(pixel(frame, 56, 4), green);
}

TEST_F(D3D9DrawingTest, SmoothTexturesFilterLinearly)
{
    drawingCases::smoothTexturesFilterLinearly(&drawFrame);
}

TEST_F(D3D9DrawingTest, TexturesOfEveryFormatAreMadeOnTheCallingThread)
{
    drawingCases::texturesOfEveryFormatAreMadeOnTheCallingThread(&drawFrame);
}

TEST_F(D3D9DrawingTest, PointsAndLinesDrawNothing)
{
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::drawPoint(5, 5);
        RenderManager::drawPoint(Float2{6, 6});
        RenderManager::drawLine(0, 0, 100, 100);
        RenderManager::drawLine(Float2{0, 50}, Float2{100, 50});
    });
    EXPECT_EQ(frame.copy(0, 0, 101, 101), solidImage(101, 101, qRgb(0, 0, 0))
                                                 .convertToFormat(frame.format()));
}

TEST_F(D3D9DrawingTest, FrameSignalsComeInOrderInsideTheScene)
{
    QStringList order;
    QObject::connect(system(), &RenderSystem::preRender, [&order] { order << "pre"; });
    QObject::connect(system(), &RenderSystem::postRender, [&order] {
        order << "post";
        // The custom cursor is drawn here: over what preRender drew.
        RenderManager::setTexturingEnabled(false);
        RenderManager::drawQuad(Float2{0, 0}, Float2{4, 4});
    });
    RenderManager::render(0.01f);
    EXPECT_EQ(order, QStringList({"pre", "post"}));
    EXPECT_NE(pixel(device()->lastPresentedFrame(), 1, 1), 0u);
}

TEST_F(D3D9DrawingTest, MaxAndMinTextureSizes)
{
    D3DCAPS9 caps{};
    ASSERT_EQ(device()->GetDeviceCaps(&caps), D3D_OK);
    EXPECT_EQ(RenderManager::getMaxTextureSize(),
              int(std::min(caps.MaxTextureWidth, caps.MaxTextureHeight)));
    EXPECT_GE(RenderManager::getMaxTextureSize(), 1024);
    EXPECT_EQ(RenderManager::getMinTextureSize(), 32);
}

// The display is taken for the test and always given back.
class LostDeviceTest : public RenderTest
{
protected:
    void TearDown() override
    {
        d3d9SetDisplayTaken(false);
        RenderTest::TearDown();
    }
};

TEST_F(LostDeviceTest, LostFramesWaitAndDrawNothingThenResetKeepsTextures)
{
    const QImage image = patternImage(32, 32);
    addTexture("pattern", image, false, 0);
    const auto reloads = countSignal(TextureManager::instance(), &TextureManager::reloadTextures);
    const auto drawPattern = [] {
        TextureManager::bindTexture("pattern");
        RenderManager::setColor(1, 1, 1, 1);
        RenderManager::drawQuad(Float2{10, 10}, Float2{42, 42});
    };
    const QImage before = drawFrame(drawPattern);
    ASSERT_EQ(pixel(before, 10, 10), image.pixel(0, 0) & 0xFFFFFF);

    d3d9SetDisplayTaken(true);
    QElapsedTimer timer;
    timer.start();
    const QImage lost1 = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::drawQuad(Float2{0, 0}, Float2{256, 256});
    });
    const QImage lost2 = drawFrame(drawPattern);
    EXPECT_GE(timer.elapsed(), 200);
    EXPECT_EQ(lost1, before);
    EXPECT_EQ(lost2, before);

    // The first usable frame resets the device and begins no scene.
    d3d9SetDisplayTaken(false);
    drawFrame([] {});
    EXPECT_EQ(device()->TestCooperativeLevel(), D3D_OK);

    // Render states, projection and the texture with its own states are back; the
    // half-transparent quad proves blending is on again.
    const QImage after = drawFrame([] {
        RenderManager::setTexturingEnabled(true);
        TextureManager::bindTexture("pattern");
        RenderManager::setColor(1, 1, 1, 1);
        RenderManager::drawTexturedQuad(Float2{10, 10}, Float2{74, 42}, Float2{0, 1},
                                        Float2{2, 0});
        RenderManager::setTexturingEnabled(false);
        RenderManager::setColor(1, 1, 1, 0.5f);
        RenderManager::drawQuad(Float2{100, 100}, Float2{110, 110});
    });
    EXPECT_EQ(*reloads, 0);
    EXPECT_TRUE(TextureManager::hasTexture("pattern"));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(pixel(after, 10 + x, 10 + y), image.pixel(x, y) & 0xFFFFFF);
    // Clamped, as the texture asked, not the device's default wrap.
    EXPECT_EQ(pixel(after, 60, 10), image.pixel(31, 0) & 0xFFFFFF);
    EXPECT_NEAR(qRed(after.pixel(105, 105)), 128, 1);
}

// A reset the device refuses (here because a scene is still open on it) ends the display
// change all the same: the desktop record follows desktop changes, and the next frame tries
// the reset again.
TEST_F(LostDeviceTest, FailedResetStillFollowsTheDesktopAndIsRetried)
{
    d3d9SetDisplayTaken(true);
    drawFrame([] {});
    ASSERT_EQ(device()->BeginScene(), D3D_OK);
    d3d9SetDisplayTaken(false);
    drawFrame([] {});
    ASSERT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET) << "the reset failed";

    EXPECT_FALSE(RenderSystemTestAccess::isChangingDisplay(*system()));
    const DisplaySettings stale(3000, 2000, 16, false);
    RenderSystemTestAccess::setDesktop(*system(), stale);
    system()->desktopResized(0);
    EXPECT_NE(system()->getDesktopSettings(), stale);

    // The frame's end closed the scene: the next frame resets, the one after it draws.
    drawFrame([] {});
    EXPECT_EQ(device()->TestCooperativeLevel(), D3D_OK);
    const QImage after = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::setColor(1, 0, 0, 1);
        RenderManager::drawQuad(Float2{0, 0}, Float2{16, 16});
    });
    EXPECT_EQ(pixel(after, 8, 8), 0xFF0000u);
    EXPECT_FALSE(RenderSystemTestAccess::isChangingDisplay(*system()));
}

TEST(D3D9WindowTest, FailedDeviceCreationLeavesNothingBehind)
{
    D3D9RenderSystem system;
    RenderSystemTestAccess::setDesktop(system, DisplaySettings(4000, 4000, 32, false));
    // A full-screen back buffer of no size is refused by the device.
    EXPECT_FALSE(system.createWindow(DisplaySettings(0, 0, 32, true), nullptr));
    EXPECT_EQ(RenderSystemTestAccess::window(system), nullptr);
    EXPECT_EQ(system.getDevice(), nullptr);
    EXPECT_FALSE(RenderSystemTestAccess::isChangingDisplay(system));
    // The desktop record follows desktop changes again.
    system.desktopResized(0);
    EXPECT_NE(system.getDesktopSettings().width, 4000);
    // A later window opens normally; the leak checker sees no Direct3D object of the failure.
    EXPECT_TRUE(system.createWindow(DisplaySettings(128, 128, 32, false), nullptr));
    system.render(0.01f);
}

} // namespace

TEST_F(D3D9DrawingTest, ColourAndCornersAsArraysDrawAsTheirVectorForms)
{
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        const float red[4] = {1, 0, 0, 1};
        const float from[2] = {10, 20};
        const float to[2] = {30, 50};
        RenderManager::setColor(red);
        RenderManager::drawQuad(from, to);
    });
    EXPECT_EQ(pixel(frame, 10, 20), 0xFF0000u);
    EXPECT_EQ(pixel(frame, 29, 49), 0xFF0000u);
    EXPECT_EQ(pixel(frame, 30, 49), 0u);
    EXPECT_EQ(pixel(frame, 29, 50), 0u);
    EXPECT_EQ(pixel(frame, 9, 20), 0u);
}
