// Frames recorded from the software device's draw calls as the render facade makes them, and
// the QPainter and pixman references that replay them: a quad drawn upright at one texel a
// pixel on whole pixels is recorded as a plain copy, which both references draw without a
// transform, and every reference's frame has the device's pixels.
#include "FrameRecorder.h"
#include "PainterFrameReplayer.h"
#include "PixmanFrameReplayer.h"
#include "support/RenderFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace bench;

namespace {

// The game's frame size, whose projection scales are not exact in single precision.
const QSize frameSize(1024, 768);

// The facade on a window of the game's size with a 64 x 32 pattern texture.
class FrameReplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RenderManager::create(1));
        TextureManager::create(false);
        ASSERT_TRUE(RenderManager::createWindow(
            DisplaySettings(frameSize.width(), frameSize.height(), 32, false), nullptr));
        QImage image = patternImage(64, 32);
        ASSERT_TRUE(TextureManager::addTexture("pattern", &image, false, 0));
    }

    void TearDown() override
    {
        TextureManager::destroy();
        RenderManager::destroy();
    }

    static IDirect3DDevice9* device()
    {
        return static_cast<D3D9RenderSystem*>(RenderManager::getRenderSystem())->getDevice();
    }

    // Draws a frame with draw called on preRender, recording it into frame; the device's frame.
    static QImage record(const std::function<void()>& draw, RecordedFrame* frame)
    {
        FrameRecorder recorder(device(), frame);
        const QMetaObject::Connection connection =
            QObject::connect(RenderManager::getRenderSystem(), &RenderSystem::preRender, draw);
        RenderManager::render(0.01f);
        QObject::disconnect(connection);
        return device()->lastPresentedFrame().copy();
    }
};

// The number of pixels in which a colour channel of the two frames differs by more than 2.
int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2
                     || std::abs(qBlue(p) - qBlue(q)) > 2;
        }
    return count;
}

struct QuadCase
{
    const char* name;
    Float2 at;         // the translation before drawing
    Float2 corner;     // the far corner of a quad from (0, 0)
    Float2 texels[2];  // the texture coordinates of (0, 0) and of the corner
    bool plainCopy;
};

// Moves whose single-precision products miss whole pixels; a quarter pixel off the grid;
// twice the size; mirrored.
const QuadCase quadCases[] = {
    {"upright 1:1 at 95", {37, 95}, {64, 32}, {{0, 1}, {1, 0}}, true},
    {"upright 1:1 at 661", {513, 661}, {64, 32}, {{0, 1}, {1, 0}}, true},
    {"upright 1:1 part", {300, 201}, {32, 16}, {{0.5f, 1}, {1, 0.5f}}, true},
    {"a quarter pixel off", {37.25f, 95}, {64, 32}, {{0, 1}, {1, 0}}, false},
    {"twice the size", {37, 95}, {128, 64}, {{0, 1}, {1, 0}}, false},
    {"mirrored", {37, 95}, {64, 32}, {{1, 1}, {0, 0}}, false},
};

TEST_F(FrameReplayTest, RecordedQuadsReplayAsPlainCopiesExactlyWhenUprightOneToOne)
{
    for (const QuadCase& c : quadCases) {
        SCOPED_TRACE(c.name);
        RecordedFrame frame;
        const QImage drawn = record([&] {
            TextureManager::bindTexture("pattern");
            RenderManager::setColor(1, 1, 1, 1);
            RenderManager::pushMatrix();
            RenderManager::translate(c.at.x, c.at.y, 0);
            RenderManager::drawTexturedQuad(Float2{0, 0}, c.corner, c.texels[0], c.texels[1]);
            RenderManager::popMatrix();
        }, &frame);
        ASSERT_EQ(frame.quads.size(), 1u);
        const RecordedQuad& quad = frame.quads.front();
        QRect source;
        QPoint at;
        EXPECT_EQ(quad.isPlainCopy(frame.textures.front().size(), &source, &at), c.plainCopy);

        PainterFrameReplayer painter(frame, frameSize);
        painter.draw();
        EXPECT_EQ(painter.plainCopies(), c.plainCopy ? 1 : 0);
        PixmanFrameReplayer pixman(frame, frameSize);
        pixman.draw();
        EXPECT_EQ(differingPixels(drawn, painter.frame()), 0);
        EXPECT_EQ(differingPixels(drawn, pixman.frame()), 0);
    }
}

} // namespace
