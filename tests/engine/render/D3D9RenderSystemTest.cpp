#include "RenderFixture.h"

#include "engine/render/D3D9Widget.h"
#include "engine/render/QuadVertex.h"

#include <QElapsedTimer>

#include <array>
#include <limits>

namespace {

QRgb pixel(const QImage& frame, int x, int y)
{
    return frame.pixel(x, y) & 0xFFFFFF;
}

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
    const QImage image = patternImage(64, 32);
    addTexture("pattern", image);
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("pattern");
        RenderManager::drawQuad(Float2{0, 0}, Float2{64, 32});
    });
    ASSERT_EQ(frame.size(), QSize(256, 256));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(pixel(frame, x, y), image.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(pixel(frame, 64, 0), 0u);
    EXPECT_EQ(pixel(frame, 0, 32), 0u);
}

TEST_F(D3D9DrawingTest, TextureCoordinatesSelectPartOfTheImage)
{
    const QImage image = patternImage(64, 64);
    addTexture("pattern", image);
    // The right half of the image's upper half: u from 0.5 to 1, v from 1 (top) to 0.5.
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("pattern");
        RenderManager::drawTexturedQuad(Float2{10, 20}, Float2{42, 52}, Float2{0.5f, 1.0f},
                                        Float2{1.0f, 0.5f});
    });
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(pixel(frame, 10 + x, 20 + y), image.pixel(32 + x, y) & 0xFFFFFF)
                << x << "," << y;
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
    addTexture("white", solidImage(32, 32, qRgba(255, 255, 255, 255)));
    addTexture("clear", solidImage(32, 32, qRgba(255, 255, 255, 0)));
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("white");
        RenderManager::setColor(1, 1, 1, 1);
        RenderManager::drawQuad(Float2{0, 0}, Float2{64, 64});
        RenderManager::setColor(1, 0, 0, 0.5f);
        RenderManager::drawQuad(Float2{0, 0}, Float2{32, 32});
        RenderManager::setColor(0, 0, 1, 1);
        RenderManager::drawQuad(Float2{32, 0}, Float2{64, 32});
        TextureManager::bindTexture("clear");
        RenderManager::setColor(1, 0, 0, 1);
        RenderManager::drawQuad(Float2{0, 32}, Float2{64, 64});
    });
    const QColor blended(frame.pixel(16, 16));
    EXPECT_EQ(blended.red(), 255);
    EXPECT_NEAR(blended.green(), 128, 1);
    EXPECT_NEAR(blended.blue(), 128, 1);
    EXPECT_EQ(pixel(frame, 48, 16), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_EQ(pixel(frame, 16, 48), qRgb(255, 255, 255) & 0xFFFFFF);
}

TEST_F(D3D9DrawingTest, RotationAboutNegativeZTurnsCounterClockwiseOnScreen)
{
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::pushMatrix();
        RenderManager::translate(100, 100, 0);
        RenderManager::rotate(90, Float3{0, 0, -1});
        RenderManager::drawQuad(Float2{0, 0}, Float2{40, 10});
        RenderManager::popMatrix();
    });
    // +x now points up the screen and +y to the right: x 100..110, y 60..100.
    EXPECT_NE(pixel(frame, 105, 62), 0u);
    EXPECT_NE(pixel(frame, 105, 98), 0u);
    EXPECT_EQ(pixel(frame, 105, 102), 0u);
    EXPECT_EQ(pixel(frame, 112, 80), 0u);
    EXPECT_EQ(pixel(frame, 98, 80), 0u);
    EXPECT_EQ(pixel(frame, 130, 105), 0u);
}

TEST_F(D3D9DrawingTest, CallMadeLastActsFirstAndPopRestores)
{
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::pushMatrix();
        RenderManager::translate(Float3{200, 200, 0});
        RenderManager::rotate(90, 0, 0, -1);
        RenderManager::scale(Float3{2, 1, 1});
        RenderManager::drawQuad(Float2{0, 0}, Float2{10, 10});
        RenderManager::popMatrix();
        RenderManager::drawQuad(Float2{0, 0}, Float2{10, 10});
    });
    // Scaled to 20 x 10 first, then turned: x 200..210, y 180..200.
    EXPECT_NE(pixel(frame, 205, 182), 0u);
    EXPECT_NE(pixel(frame, 205, 198), 0u);
    EXPECT_EQ(pixel(frame, 205, 178), 0u);
    EXPECT_EQ(pixel(frame, 212, 190), 0u);
    // After the pop the quad sits at the origin.
    EXPECT_NE(pixel(frame, 5, 5), 0u);
    EXPECT_EQ(pixel(frame, 12, 5), 0u);
}

TEST_F(D3D9DrawingTest, EveryFrameStartsFromTheIdentity)
{
    drawFrame([] {
        RenderManager::pushMatrix();
        RenderManager::translate(100, 0, 0);
        RenderManager::pushMatrix();
        RenderManager::scale(3, 3, 1);
    });
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::drawQuad(Float2{0, 0}, Float2{10, 10});
        RenderManager::pushMatrix();
        RenderManager::translate(20, 0, 0);
        RenderManager::popMatrix();
        RenderManager::popMatrix();
        RenderManager::drawQuad(Float2{0, 20}, Float2{10, 30});
    });
    EXPECT_NE(pixel(frame, 5, 5), 0u);
    EXPECT_EQ(pixel(frame, 105, 5), 0u);
    EXPECT_EQ(pixel(frame, 15, 15), 0u);
    // A pop with nothing pushed keeps the identity.
    EXPECT_NE(pixel(frame, 5, 25), 0u);
}

TEST_F(D3D9DrawingTest, EachTextureKeepsItsOwnFilterAndAddressing)
{
    // Left half red, right half green: clamping repeats the green edge, wrapping starts red
    // again past u = 1.
    QImage halves = solidImage(32, 32, qRgba(255, 0, 0, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            halves.setPixel(x, y, qRgba(0, 255, 0, 255));
    addTexture("wrapped", halves, false, 1);
    addTexture("mirrored", halves, false, 2);
    addTexture("clamped", halves, false, 0);
    addTexture("other", halves, false, 7);
    const QImage frame = drawFrame([] {
        const char* names[] = {"wrapped", "mirrored", "clamped", "other"};
        for (int i = 0; i < 4; ++i) {
            TextureManager::bindTexture(names[i]);
            RenderManager::drawTexturedQuad(Float2{0, float(i * 10)}, Float2{64, float(i * 10 + 8)},
                                            Float2{0, 1}, Float2{2, 0});
        }
    });
    const QRgb red = qRgb(255, 0, 0) & 0xFFFFFF;
    const QRgb green = qRgb(0, 255, 0) & 0xFFFFFF;
    // u = 1.25 at x = 40 and u = 1.75 at x = 56.
    EXPECT_EQ(pixel(frame, 40, 4), red) << "repeat";
    EXPECT_EQ(pixel(frame, 56, 4), green) << "repeat";
    EXPECT_EQ(pixel(frame, 40, 14), green) << "mirror";
    EXPECT_EQ(pixel(frame, 56, 14), red) << "mirror";
    EXPECT_EQ(pixel(frame, 40, 24), green) << "clamp";
    EXPECT_EQ(pixel(frame, 56, 24), green) << "clamp";
    EXPECT_EQ(pixel(frame, 56, 34), green) << "unknown mode clamps";
}

TEST_F(D3D9DrawingTest, SmoothTexturesFilterLinearly)
{
    QImage stripes = solidImage(32, 32, qRgba(0, 0, 0, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; x += 2)
            stripes.setPixel(x, y, qRgba(255, 255, 255, 255));
    addTexture("sharp", stripes, false, 0);
    addTexture("smooth", stripes, true, 0);
    // Doubled in size: nearest repeats each texel twice, linear mixes neighbours.
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("smooth");
        RenderManager::drawQuad(Float2{0, 0}, Float2{64, 64});
        TextureManager::bindTexture("sharp");
        RenderManager::drawQuad(Float2{0, 64}, Float2{64, 128});
    });
    const int sharp1 = qRed(frame.pixel(20, 80)), sharp2 = qRed(frame.pixel(21, 80));
    EXPECT_EQ(sharp1, sharp2);
    EXPECT_TRUE(sharp1 == 0 || sharp1 == 255);
    const int smooth = qRed(frame.pixel(21, 16));
    EXPECT_GT(smooth, 20);
    EXPECT_LT(smooth, 235);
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
