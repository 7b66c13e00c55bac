/*
 * Checks the free helper functions for images, colours, hit tests, names, paths and numbers,
 * mostly by tables of inputs and the results they must give. The image tests encode a small
 * picture as PNG, put it in a mounted pack and in a temporary folder, and check the pixels or the
 * size that come back; the bool argument picks the pack or the disk. The test that changes the
 * working directory puts it back, since that belongs to the whole process.
 */
#include "engine/core/Helpers.h"

#include "CoreTestFiles.h"
#include "support/ImageBytes.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// A small image whose every pixel differs, so that a shifted or cut decode shows.
QImage distinctPixelsImage()
{
    QImage image(5, 3, QImage::Format_ARGB32);
    // The highest values, at x = 4 and y = 2, are 160, 160 and 42, and the lowest alpha is 215, so
    // no channel leaves 0..255.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(40 * x, 80 * y, 7 * (x + y), 255 - 10 * x));
    }
    return image;
}

// An ASSERT here ends only this helper, and the calling test goes on with its next check. The size
// is compared before the pixels so that the loop reads inside both images, and the conversion to
// ARGB32 lets the loader return another pixel format.
void expectSamePixels(const QImage* loaded, const QImage& expected)
{
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->size(), expected.size());
    const QImage converted = loaded->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x)
            EXPECT_EQ(converted.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
}

TEST(HelpersTest, LoadsImagesFromThePackAndFromDisk)
{
    const QImage expected = distinctPixelsImage();
    const QByteArray png = encodedImage(expected, "PNG");
    ASSERT_FALSE(png.isEmpty());
    MountedPack pack({{"images/sample.png", png},
                      {"images/no_extension", png},
                      {"images/empty.png", QByteArray()},
                      {"images/text.png", QByteArray("not an image at all")}});
    ASSERT_TRUE(pack.isMounted());

    std::unique_ptr<QImage> fromPack(loadImage("images/sample.png", true));
    expectSamePixels(fromPack.get(), expected);
    std::unique_ptr<QImage> detected(loadImage("images/no_extension", true));
    expectSamePixels(detected.get(), expected);
    for (const char* name : {"images/empty.png", "images/text.png", "images/missing.png"})
        EXPECT_EQ(loadImage(name, true), nullptr) << name;

    QTemporaryDir dir;
    const QString onDisk = dir.filePath("sample.png");
    ASSERT_TRUE(expected.save(onDisk, "PNG"));
    std::unique_ptr<QImage> fromDisk(loadImage(onDisk, false));
    expectSamePixels(fromDisk.get(), expected);
    EXPECT_EQ(loadImage(dir.filePath("missing.png"), false), nullptr);
    EXPECT_EQ(loadImage("images/sample.png", false), nullptr); // only in the pack
    EXPECT_EQ(loadImage(onDisk, true), nullptr);                // only on disk
}

TEST(HelpersTest, ReadsTheSizeAnImageHeaderStates)
{
    const QByteArray png = encodedImage(distinctPixelsImage(), "PNG");
    const QByteArray wide = encodedImage(QImage(maxImageSide + 1, 1, QImage::Format_RGB32), "PNG");
    // The cut entry ends 6 bytes from the start of IDAT: the four letters of the type and two
    // bytes of data. The header before it is whole, so the size can be read although the picture
    // cannot be decoded.
    MountedPack pack({{"images/sample.png", png},
                      {"images/no_extension", png},
                      {"images/misnamed.jpg", png},
                      {"images/cut.png", png.left(png.indexOf("IDAT") + 6)},
                      {"images/wide.png", wide},
                      {"images/empty.png", QByteArray()},
                      {"images/text.png", QByteArray("not an image at all")}});
    ASSERT_TRUE(pack.isMounted());
    QTemporaryDir dir;
    const QString onDisk = dir.filePath("sample.png");
    ASSERT_TRUE(distinctPixelsImage().save(onDisk, "PNG"));

    const struct
    {
        QString path;
        bool fromPack;
        // A default QSize is -1 x -1, the answer for a file that is missing, not an image or wider
        // than maxImageSide.
        QSize size;
    } cases[] = {
        {"images/sample.png", true, QSize(5, 3)},
        {"images/no_extension", true, QSize(5, 3)},
        {"images/misnamed.jpg", true, QSize(5, 3)},
        {"images/cut.png", true, QSize(5, 3)}, // the header alone is read
        {"images/wide.png", true, QSize()},
        {"images/empty.png", true, QSize()},
        {"images/text.png", true, QSize()},
        {"images/missing.png", true, QSize()},
        {onDisk, false, QSize(5, 3)},
        {dir.filePath("missing.png"), false, QSize()},
        {"images/sample.png", false, QSize()}, // only in the pack
    };
    for (const auto& c : cases)
        EXPECT_EQ(readImageSize(c.path, c.fromPack), c.size) << qPrintable(c.path);
}

TEST(HelpersTest, ConvertsColours)
{
    const int bytes[] = {255, 128, 0, -5};
    const Float4 color = colorFromBytes(bytes);
    EXPECT_FLOAT_EQ(color.x, 1.0f);
    EXPECT_NEAR(color.y, 0.502f, 0.001f);
    EXPECT_FLOAT_EQ(color.z, 0.0f);
    EXPECT_FLOAT_EQ(color.w, 0.0f);
    const int over[] = {300, 0, 0, 255};
    EXPECT_EQ(colorFromBytes(over), (Float4{1, 0, 0, 1}));

    // 4000000000 does not fit a signed int, where it would turn negative and clamp to 0 instead of
    // 1; 51 / 255 is 0.2.
    EXPECT_EQ(colorFromUInts(255, 0, 4000000000u, 51), (Float4{1, 0, 1, 0.2f}));

    // Bytes are cut, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.999 * 255 = 254.745 further
    // down gives 254.
    const float floats[] = {1.0f, 0.5f, -0.2f, 2.0f};
    EXPECT_EQ(colorToBytes(floats), (Int4{255, 127, 0, 255}));
    // 1e30 is outside the range of int, and converting it is undefined, so the clamp has to come
    // before the conversion.
    const float extreme[] = {1e30f, -1e30f, 0.999f, 0.0f};
    EXPECT_EQ(colorToBytes(extreme), (Int4{255, 0, 254, 0}));
}

TEST(HelpersTest, PointInRectIncludesOnlyTheLeftAndTopEdges)
{
    const struct
    {
        float point[2];
        bool inside;
    } cases[] = {{{0, 0}, true}, {{9.5f, 9.5f}, true}, {{10, 5}, false}, {{5, 10}, false},
                 {{-0.1f, 5}, false}, {{5, -0.1f}, false}};
    const float position[] = {0, 0};
    const float size[] = {10, 10};
    for (const auto& c : cases) {
        EXPECT_EQ(pointInRect(0, 0, 10, 10, c.point), c.inside) << c.point[0] << "," << c.point[1];
        EXPECT_EQ(pointInRect(position, size, c.point), c.inside) << c.point[0] << "," << c.point[1];
    }
    // The first rectangle spans x from 10 up to 13, so 12 is inside; with width 2 it ends at 12,
    // which is already outside.
    const float offsetPoint[] = {12, 23};
    EXPECT_TRUE(pointInRect(10, 20, 3, 4, offsetPoint));
    EXPECT_FALSE(pointInRect(10, 20, 2, 4, offsetPoint));
}

TEST(HelpersTest, NamesColourComponentsAndBooleans)
{
    const char* names[] = {"red", "green", "blue", "alpha"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colorComponentFromName(names[i]), i);
        EXPECT_EQ(colorComponentName(i), names[i]);
    }
    // Names match whole and by case; 4, one past alpha, means no such component, and
    // colorComponentName(4) gives "invalid" in turn.
    for (const char* other : {"Red", "ALPHA", "", "reds", " red"})
        EXPECT_EQ(colorComponentFromName(other), 4) << other;
    EXPECT_EQ(colorComponentName(7), "invalid");
    EXPECT_EQ(colorComponentName(-1), "invalid");
    EXPECT_EQ(colorComponentName(4), "invalid");
    EXPECT_EQ(boolToString(true), "true");
    EXPECT_EQ(boolToString(false), "false");
}

TEST(HelpersTest, DirectoryOfAPath)
{
    EXPECT_EQ(directoryOf(QDir::toNativeSeparators("/games/app/run.exe")), "/games/app");
    EXPECT_EQ(directoryOf("games/app/run"), "games/app");
    // Without a separator the path comes back whole, not empty; an empty result means the file
    // sits directly below the root.
    EXPECT_EQ(directoryOf("run.exe"), "run.exe");
    EXPECT_EQ(directoryOf("/run.exe"), "");
    EXPECT_EQ(directoryOf("dir/"), "dir");
}

TEST(HelpersTest, ChangesToTheDirectoryOfAPath)
{
    const QString before = QDir::currentPath();
    QTemporaryDir dir;
    // currentPath may report the folder with symbolic links resolved, so the expected path is
    // built from the canonical one.
    const QString program = QDir(dir.path()).canonicalPath() + "/bin/ostrel";
    ASSERT_TRUE(QDir().mkpath(QDir(dir.path()).filePath("bin")));

    changeToDirectoryOf(program);
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).canonicalPath() + "/bin");

    const QString bin = QDir::currentPath();
    changeToDirectoryOf("/ostrel");                     // empty directory: nothing happens
    changeToDirectoryOf("ostrel");                      // no directory of that name
    changeToDirectoryOf(dir.path() + "/missing/ostrel"); // a directory that is not there
    EXPECT_EQ(QDir::currentPath(), bin);
    QDir::setCurrent(before);
}

TEST(HelpersTest, LerpAndTimeSeed)
{
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
    // The factor is not clamped: 2 + (4 - 2) * 1.5 = 5, and -1 gives 0.
    EXPECT_FLOAT_EQ(lerp(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(lerp(2, 4, -1.0f), 0.0f);
    // Between two readings of the clock, however long the machine holds the thread between them.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 seed = qint64(timeSeed());
    EXPECT_GE(seed, before);
    EXPECT_LE(seed, QDateTime::currentSecsSinceEpoch());
}

// NaN compares false with every number, so a clamp testing only value < 0 and value > 1 would pass
// it on. The exact comparison also shows that 0.25 comes back unchanged.
TEST(HelpersTest, ClampToUnitKeepsFractionsAndTurnsNaNIntoZero)
{
    const struct
    {
        float value;
        float clamped;
    } cases[] = {{-0.2f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(clampToUnit(c.value), c.clamped) << c.value;
}

} // namespace
