// Image conversions on the calling thread: the pixels Qt's own conversion gives, whatever the
// image's format and size, without handing work to Qt's thread pool.
#include "engine/render/ImageConversion.h"

#include "support/HeldThreadPool.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every pixel different, in colour and alpha, so that premultiplying rounds differently.
QImage varyingImage(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba(x * 7 + y, y * 5 + x * 3, (x ^ y) & 255, (x * 11 + y * 13) % 256));
    return image.convertToFormat(format);
}

// Whether the images have the same format, size and pixel bytes.
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.format() != b.format() || a.size() != b.size())
        return false;
    const auto lineBytes = std::size_t(a.width()) * std::size_t(a.depth()) / 8;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), lineBytes) != 0)
            return false;
    return true;
}

TEST(ImageConversionTest, GivesQtsPixelsForEverySourceFormatAndSize)
{
    const QImage::Format sources[] = {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB32, QImage::Format_RGB888,
                                      QImage::Format_RGB16, QImage::Format_Grayscale8,
                                      QImage::Format_RGBA8888, QImage::Format_Indexed8,
                                      QImage::Format_RGBA64};
    // Many bands and a last one cut short; a line longer than a band; one pixel.
    const QSize sizes[] = {{600, 401}, {20000, 3}, {1, 1}};
    for (const QImage::Format source : sources) {
        for (const QSize& size : sizes) {
            SCOPED_TRACE(testing::Message() << "format " << source << ", " << size.width() << " x "
                                            << size.height());
            const QImage image = varyingImage(size.width(), size.height(), source);
            EXPECT_TRUE(samePixels(convertedImage(image, {QImage::Format_ARGB32}),
                                   image.convertToFormat(QImage::Format_ARGB32)));
            EXPECT_TRUE(samePixels(
                convertedImage(image, {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32}),
                image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .convertToFormat(QImage::Format_ARGB32)));
        }
    }
    EXPECT_TRUE(convertedImage(QImage(), {QImage::Format_ARGB32}).isNull());
}

// Qt converts a large image on its thread pool's threads; here they are all taken, so a
// conversion that used them could not end before they were let go.
TEST(ImageConversionTest, LeavesQtsThreadPoolAlone)
{
    const QImage image = varyingImage(1536, 768, QImage::Format_ARGB32);
    const HeldThreadPool pool;
    ASSERT_TRUE(pool.holdsEveryThread());
    const QImage converted =
        convertedImage(image, {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32});
    EXPECT_TRUE(pool.holdsEveryThread());
    EXPECT_EQ(converted.size(), image.size());
}

} // namespace
