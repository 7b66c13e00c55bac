// Bilinear scaling of frames into a picture, whole and in parts: a part rescaled over the
// picture of another frame gives exactly the whole scaling of the new frame.
#include "platform/display/FrameScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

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

// Where picture pixel index samples the frame along one axis, as FrameScaler.h says: the first
// of the two frame pixels blended and the second one's weight in 1/256, the position rounded to
// the nearest 1/256 and clamped to the frame.
void sampleAt(int index, int frameLength, int pictureLength, int& first, unsigned& weight)
{
    const qint64 position =
        (qint64(2 * index + 1) * frameLength * 256 + pictureLength) / (2 * pictureLength) - 128;
    first = position > 0 ? int(position / 256) : 0;
    weight = position > 0 ? unsigned(position % 256) : 0;
    if (first >= frameLength - 1) {
        first = frameLength - 1;
        weight = 0;
    }
}

// (p * (256 - weight) + q * weight + 128) >> 8 on each channel.
QRgb blend(QRgb p, QRgb q, unsigned weight)
{
    QRgb result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= ((((p >> shift) & 255) * (256 - weight) + ((q >> shift) & 255) * weight + 128) >>
                   8)
                  << shift;
    return result;
}

// The picture by the arithmetic FrameScaler.h gives, one pixel at a time: along the rows, then
// between the two rows.
QImage scaledByArithmetic(const QImage& frame, const QSize& pictureSize)
{
    QImage picture(pictureSize, QImage::Format_RGB32);
    const int lastColumn = frame.width() - 1, lastRow = frame.height() - 1;
    for (int y = 0; y < pictureSize.height(); ++y) {
        int top = 0;
        unsigned rowWeight = 0;
        sampleAt(y, frame.height(), pictureSize.height(), top, rowWeight);
        for (int x = 0; x < pictureSize.width(); ++x) {
            int left = 0;
            unsigned columnWeight = 0;
            sampleAt(x, frame.width(), pictureSize.width(), left, columnWeight);
            const auto alongRow = [&](int row) {
                return blend(frame.pixel(left, row),
                             frame.pixel(std::min(left + 1, lastColumn), row), columnWeight);
            };
            picture.setPixel(x, y, blend(alongRow(top), alongRow(std::min(top + 1, lastRow)),
                                         rowWeight));
        }
    }
    return picture;
}

// Allows the AVX2 loops again when it goes, however the test that forced SSE2 ends.
struct Avx2AllowedAgain
{
    ~Avx2AllowedAgain() { FrameScaler::setAvx2Allowed(true); }
};

TEST(FrameScalerTest, EachPathGivesTheArithmeticsPixelsInAnyPartAndNothingBeside)
{
    const Avx2AllowedAgain allowedAgain;
    // Up by more than 8/7 (the AVX2 loop's pixels fit in its vector) and by less, down, rows
    // shorter than a vector, odd sizes, and the game's ratio.
    const Sizes cases[] = {
        {{37, 21}, {53, 31}}, {{70, 9}, {75, 10}}, {{61, 47}, {40, 29}},
        {{3, 2}, {13, 5}},    {{9, 4}, {8, 3}},    {{256, 192}, {360, 270}},
    };
    const QRgb untouched = 0xFF123456u;
    const QPoint origin(3, 2);
    for (const bool avx2 : {false, true}) {
        if (FrameScaler::setAvx2Allowed(avx2) != avx2) {
            std::cout << "[ NOTE     ] the processor has no AVX2: SSE2 alone was checked\n";
            continue;
        }
        for (const Sizes& sizes : cases) {
            SCOPED_TRACE(testing::Message() << sizes << (avx2 ? " AVX2" : " SSE2"));
            const QImage frame = noise(sizes.frame, 7);
            const QImage expected = scaledByArithmetic(frame, sizes.picture);
            const int pw = sizes.picture.width(), ph = sizes.picture.height();
            // The whole, parts of widths around the vectors' (1, 7, 9, 13, 17), and parts
            // reaching the right and bottom edges.
            const QRect areas[] = {
                QRect(0, 0, pw, ph),         QRect(pw / 3, ph / 3, 9, 4),
                QRect(1, 1, 7, ph),          QRect(pw - 13, ph - 5, 13, 5),
                QRect(pw / 2, 0, 17, ph),    QRect(pw - 1, 0, 1, ph),
                QRect(0, ph - 1, pw, 1),
            };
            FrameScaler scaler;
            scaler.setPictureSize(sizes.picture);
            for (const QRect& asked : areas) {
                const QRect area = asked.intersected(expected.rect());
                SCOPED_TRACE(testing::Message() << "area " << area.x() << "," << area.y() << " "
                                                << area.width() << "x" << area.height());
                QImage target(sizes.picture + QSize(5, 4), QImage::Format_RGB32);
                target.fill(untouched);
                ASSERT_EQ(scaler.scaleInto(frame, area, &target, origin), area);
                for (int y = 0; y < target.height(); ++y)
                    for (int x = 0; x < target.width(); ++x) {
                        const QPoint at = QPoint(x, y) - origin;
                        ASSERT_EQ(target.pixel(x, y),
                                  area.contains(at) ? expected.pixel(at) : untouched)
                            << "at " << at.x() << "," << at.y();
                    }
            }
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
