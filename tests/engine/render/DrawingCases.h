#pragma once

// Drawing cases that every render back-end must pass alike: each draws through RenderManager
// in frames of a 256 x 256 window made by the caller's fixture and checks the pixels. The
// fixture hands in its function that runs one frame and returns the drawn pixels.

#include "support/HeldThreadPool.h"
#include "support/RenderFixture.h"

namespace drawingCases {

// Runs one frame of deltaTime seconds with draw called on preRender() and returns its pixels.
using DrawFrame = QImage (*)(const std::function<void()>& draw, float deltaTime);

// Left half red, right half green: clamping repeats the green edge, wrapping starts red
// again past u = 1, mirroring turns green first.
inline QImage halvesImage()
{
    QImage halves = solidImage(32, 32, qRgba(255, 0, 0, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            halves.setPixel(x, y, qRgba(0, 255, 0, 255));
    return halves;
}

// One frame of 10 ms drawn by draw.
inline QImage frameOf(DrawFrame drawFrame, const std::function<void()>& draw)
{
    return drawFrame(draw, 0.01f);
}

// Adds the image as a texture under name and fails the test when it is refused.
inline void addTexture(const QString& name, QImage image, bool smooth = false, int wrapMode = 0)
{
    ASSERT_TRUE(TextureManager::addTexture(name, &image, smooth, wrapMode)) << qPrintable(name);
}

inline void texturedQuadAtOriginIsPixelExactAndUpright(DrawFrame drawFrame)
{
    const QImage image = patternImage(64, 32);
    addTexture("pattern", image);
    const QImage frame = frameOf(drawFrame, [] {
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

inline void textureCoordinatesSelectPartOfTheImage(DrawFrame drawFrame)
{
    const QImage image = patternImage(64, 64);
    addTexture("pattern", image);
    // The right half of the image's upper half: u from 0.5 to 1, v from 1 (top) to 0.5.
    const QImage frame = frameOf(drawFrame, [] {
        TextureManager::bindTexture("pattern");
        RenderManager::drawTexturedQuad(Float2{10, 20}, Float2{42, 52}, Float2{0.5f, 1.0f},
                                        Float2{1.0f, 0.5f});
    });
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(pixel(frame, 10 + x, 20 + y), image.pixel(32 + x, y) & 0xFFFFFF)
                << x << "," << y;
}

inline void colourModulatesTheTextureAndAlphaBlends(DrawFrame drawFrame)
{
    addTexture("white", solidImage(32, 32, qRgba(255, 255, 255, 255)));
    addTexture("clear", solidImage(32, 32, qRgba(255, 255, 255, 0)));
    const QImage frame = frameOf(drawFrame, [] {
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
        RenderManager::setTexturingEnabled(false);
        RenderManager::setColor(0, 1, 0, 1);
        RenderManager::drawQuad(Float2{64, 0}, Float2{72, 8});
    });
    const QColor blended(frame.pixel(16, 16));
    EXPECT_EQ(blended.red(), 255);
    EXPECT_NEAR(blended.green(), 128, 1);
    EXPECT_NEAR(blended.blue(), 128, 1);
    EXPECT_EQ(pixel(frame, 48, 16), qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_EQ(pixel(frame, 16, 48), qRgb(255, 255, 255) & 0xFFFFFF);
    EXPECT_EQ(pixel(frame, 68, 4), 0x00FF00u) << "untextured: the colour alone";
    EXPECT_FALSE(RenderManager::isTexturingEnabled());
}

inline void rotationAboutNegativeZTurnsCounterClockwiseOnScreen(DrawFrame drawFrame)
{
    const QImage frame = frameOf(drawFrame, [] {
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

inline void callMadeLastActsFirstAndPopRestores(DrawFrame drawFrame)
{
    const QImage frame = frameOf(drawFrame, [] {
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

inline void everyFrameStartsFromTheIdentity(DrawFrame drawFrame)
{
    frameOf(drawFrame, [] {
        RenderManager::pushMatrix();
        RenderManager::translate(100, 0, 0);
        RenderManager::pushMatrix();
        RenderManager::scale(3, 3, 1);
    });
    const QImage frame = frameOf(drawFrame, [] {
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

inline void eachTextureKeepsItsOwnFilterAndAddressing(DrawFrame drawFrame)
{
    addTexture("wrapped", halvesImage(), false, 1);
    addTexture("mirrored", halvesImage(), false, 2);
    addTexture("clamped", halvesImage(), false, 0);
    addTexture("other", halvesImage(), false, 7);
    addTexture("three", halvesImage(), false, 3);
    addTexture("negative", halvesImage(), false, -1);
    const QImage frame = frameOf(drawFrame, [] {
        const char* names[] = {"wrapped", "mirrored", "clamped", "other", "three", "negative"};
        for (int i = 0; i < 6; ++i) {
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
    for (int row : {34, 44, 54})
        EXPECT_EQ(pixel(frame, 56, row), green) << "unknown mode clamps, row " << row;
}

inline void smoothTexturesFilterLinearly(DrawFrame drawFrame)
{
    QImage stripes = solidImage(32, 32, qRgba(0, 0, 0, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; x += 2)
            stripes.setPixel(x, y, qRgba(255, 255, 255, 255));
    addTexture("sharp", stripes, false, 0);
    addTexture("smooth", stripes, true, 0);
    // Doubled in size: nearest repeats each texel twice, linear mixes neighbours.
    const QImage frame = frameOf(drawFrame, [] {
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

// Images of formats that Qt converts on its thread pool's threads become textures on the
// calling thread alone: every thread of the pool is taken meanwhile, so a conversion that used
// them could not end before they were let go. Each texture shows the image's colour.
inline void texturesOfEveryFormatAreMadeOnTheCallingThread(DrawFrame drawFrame)
{
    const QImage::Format formats[] = {QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_Grayscale8};
    for (const QImage::Format format : formats) {
        SCOPED_TRACE(format);
        QImage image = solidImage(512, 512, qRgba(96, 96, 96, 255)).convertToFormat(format);
        {
            const HeldThreadPool pool;
            ASSERT_TRUE(pool.holdsEveryThread());
            ASSERT_TRUE(TextureManager::addTexture("texture", &image, false, 0));
            EXPECT_TRUE(pool.holdsEveryThread());
        }
        const QImage frame = frameOf(drawFrame, [] {
            TextureManager::bindTexture("texture");
            RenderManager::drawQuad(Float2{0, 0}, Float2{32, 32});
        });
        EXPECT_EQ(pixel(frame, 16, 16), pixel(image.convertToFormat(QImage::Format_RGB32), 0, 0));
        TextureManager::releaseTexture("texture");
    }
}

} // namespace drawingCases
