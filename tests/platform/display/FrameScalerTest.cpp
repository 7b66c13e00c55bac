// Bilinear scaling of frames into a picture, whole and in parts: a part rescaled over the
// picture of another frame gives exactly the whole scaling of the new frame.
#include "platform/display/FrameScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct Sizes
{
    QSize frame;
    QSize picture;
};

// Up, down, the same size, odd sizes and one axis up with the other down.
const Sizes sizeCases[] = {
    {{32, 24}, {77, 53}},  {{64, 48}, {37, 29}}, {{20, 15}, {20, 15}},
    {{33, 17}, {50, 9}},   {{256, 192}, {360, 270}}, {{1, 1}, {5, 3}},
    {{7, 5}, {1, 1}},
};

std::ostream& operator<<(std::ostream& out, const Sizes& sizes)
{
    return out << sizes.frame.width() << "x" << sizes.frame.height() << " -> "
               << sizes.picture.width() << "x" << sizes.picture.height();
}

// A frame of the size with every pixel different from its neighbours.
QImage noise(const QSize& size, unsigned seed)
{
    QImage frame(size, QImage::Format_RGB32);
    unsigned state = seed * 2654435761u + 1;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1103515245u + 12345u;
            frame.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return frame;
}

QImage scaledWhole(const QImage& frame, const QSize& pictureSize)
{
    FrameScaler scaler;
    scaler.setPictureSize(pictureSize);
    scaler.scale(frame);
    return scaler.picture();
}

// The exact bilinear sample of frame at picture pixel (x, y), in floating point.
double exactChannel(const QImage& frame, const QSize& pictureSize, int x, int y, int shift)
{
    const auto sample = [](int index, int frameLength, int pictureLength, int& first,
                           double& weight) {
        const double position = (index + 0.5) * frameLength / pictureLength - 0.5;
        const double clamped = std::clamp(position, 0.0, double(frameLength - 1));
        first = std::min(int(std::floor(clamped)), frameLength - 1);
        weight = clamped - first;
    };
    int left = 0, top = 0;
    double wx = 0, wy = 0;
    sample(x, frame.width(), pictureSize.width(), left, wx);
    sample(y, frame.height(), pictureSize.height(), top, wy);
    const int right = std::min(left + 1, frame.width() - 1);
    const int bottom = std::min(top + 1, frame.height() - 1);
    const auto channel = [&](int px, int py) { return double((frame.pixel(px, py) >> shift) & 255); };
    const double upper = channel(left, top) * (1 - wx) + channel(right, top) * wx;
    const double lower = channel(left, bottom) * (1 - wx) + channel(right, bottom) * wx;
    return upper * (1 - wy) + lower * wy;
}

TEST(FrameScalerTest, ScalesWithinAStepOfExactBilinearFiltering)
{
    for (const Sizes& sizes : sizeCases) {
        SCOPED_TRACE(testing::Message() << sizes);
        const QImage frame = noise(sizes.frame, 1);
        const QImage picture = scaledWhole(frame, sizes.picture);
        ASSERT_EQ(picture.size(), sizes.picture);
        double worst = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(((picture.pixel(x, y) >> shift) & 255) -
                                                     exactChannel(frame, sizes.picture, x, y,
                                                                  shift)));
        // Weights in 1/256 steps and a rounding after each axis.
        EXPECT_LE(worst, 2.0);
        if (sizes.frame == sizes.picture)
            EXPECT_EQ(picture, frame) << "the same size is a copy";
    }
}

TEST(FrameScalerTest, AFlatColourStaysThatColourAndCornersStayCorners)
{
    for (const Sizes& sizes : sizeCases) {
        SCOPED_TRACE(testing::Message() << sizes);
        QImage flat(sizes.frame, QImage::Format_RGB32);
        flat.fill(0xFF3C7AE1u);
        const QImage picture = scaledWhole(flat, sizes.picture);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_EQ(picture.pixel(x, y), 0xFF3C7AE1u) << x << "," << y;

        // Each corner's 2 x 2 frame pixels one colour: a picture corner samples only them
        // unless the picture is less than half the frame's size.
        if (sizes.frame.width() < 4 || sizes.frame.height() < 4 ||
            sizes.picture.width() * 2 < sizes.frame.width() ||
            sizes.picture.height() * 2 < sizes.frame.height())
            continue;
        QImage framed = noise(sizes.frame, 2);
        const QRgb colours[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFF00u};
        const int fw = sizes.frame.width(), fh = sizes.frame.height();
        const QPoint frameCorners[] = {{0, 0}, {fw - 2, 0}, {0, fh - 2}, {fw - 2, fh - 2}};
        for (int i = 0; i < 4; ++i)
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    framed.setPixel(frameCorners[i] + QPoint(dx, dy), colours[i]);
        const QImage scaled = scaledWhole(framed, sizes.picture);
        const int pw = sizes.picture.width(), ph = sizes.picture.height();
        const QPoint pictureCorners[] = {{0, 0}, {pw - 1, 0}, {0, ph - 1}, {pw - 1, ph - 1}};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(scaled.pixel(pictureCorners[i]), colours[i]) << "corner " << i;
    }
}

TEST(FrameScalerTest, APartRescaledGivesExactlyTheWholeScalingOfTheNewFrame)
{
    for (const Sizes& sizes : sizeCases) {
        SCOPED_TRACE(testing::Message() << sizes);
        const QImage before = noise(sizes.frame, 3);
        const QRect frameRect(QPoint(0, 0), sizes.frame);
        const int fw = sizes.frame.width(), fh = sizes.frame.height();
        const QRect parts[] = {
            QRect(fw / 3, fh / 4, std::max(1, fw / 5), std::max(1, fh / 6)),
            QRect(0, 0, 1, 1),
            QRect(fw - 1, fh - 1, 1, 1),
            QRect(fw / 2, 0, 1, fh),
            QRect(0, fh / 2, fw, 1),
            frameRect,
        };
        for (const QRect& part : parts) {
            SCOPED_TRACE(testing::Message() << "part " << part.x() << "," << part.y() << " "
                                            << part.width() << "x" << part.height());
            QImage after = before.copy();
            const QImage changes = noise(sizes.frame, 4);
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    after.setPixel(x, y, changes.pixel(x, y));

            FrameScaler scaler;
            scaler.setPictureSize(sizes.picture);
            EXPECT_EQ(scaler.scale(before), QRect(QPoint(0, 0), sizes.picture));
            const QRect rescaled = scaler.scale(after, part);
            EXPECT_EQ(rescaled, scaler.pictureRect(part, sizes.frame));
            EXPECT_EQ(rescaled, FrameScaler::pictureRect(part, sizes.frame, sizes.picture));
            if (!rescaled.isNull())
                EXPECT_TRUE(QRect(QPoint(0, 0), sizes.picture).contains(rescaled));
            ASSERT_EQ(scaler.picture(), scaledWhole(after, sizes.picture));
        }
    }
}

TEST(FrameScalerTest, ASmallPartRescalesASmallRectangle)
{
    const QSize frame(1024, 768);
    const QSize picture(1440, 1080);
    const QRect star(512, 96, 64, 16);
    const QRect rescaled = FrameScaler::pictureRect(star, frame, picture);
    // 64 x 16 frame pixels cover 90 x 22.5 picture pixels; the blend reaches one further.
    EXPECT_GE(rescaled.width(), 90);
    EXPECT_LE(rescaled.width(), 92);
    EXPECT_GE(rescaled.height(), 22);
    EXPECT_LE(rescaled.height(), 25);
    EXPECT_TRUE(FrameScaler::pictureRect(QRect(2000, 0, 5, 5), frame, picture).isEmpty());
}

TEST(FrameScalerTest, ANewFrameSizeOrPictureSizeScalesWhole)
{
    FrameScaler scaler;
    EXPECT_TRUE(scaler.scale(noise({8, 8}, 5)).isEmpty()) << "no picture size";
    EXPECT_FALSE(scaler.hasPicture());
    scaler.setPictureSize({12, 10});
    EXPECT_EQ(scaler.scale(noise({8, 8}, 5), QRect(1, 1, 1, 1)), QRect(0, 0, 12, 10));
    EXPECT_EQ(scaler.frameSize(), QSize(8, 8));
    EXPECT_EQ(scaler.scale(noise({6, 9}, 6), QRect(1, 1, 1, 1)), QRect(0, 0, 12, 10));
    EXPECT_EQ(scaler.picture(), scaledWhole(noise({6, 9}, 6), {12, 10}));
    scaler.setPictureSize({4, 4});
    EXPECT_FALSE(scaler.hasPicture());
    EXPECT_EQ(scaler.scale(noise({6, 9}, 6), QRect(1, 1, 1, 1)), QRect(0, 0, 4, 4));
    scaler.reset();
    EXPECT_EQ(scaler.scale(noise({6, 9}, 6), QRect(1, 1, 1, 1)), QRect(0, 0, 4, 4));
}

} // namespace
