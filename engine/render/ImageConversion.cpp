/*
 * Converts an image in horizontal bands, running each band through the whole chain of formats
 * before copying its rows into the result. The band height comes from the widest line among the
 * source and the formats.
 */
#include "engine/render/ImageConversion.h"

#include <algorithm>
#include <cstring>

namespace {

// Qt shares out a conversion in pieces of 64 KiB and converts an image of one piece or less on
// the calling thread.
constexpr qsizetype largestBandBytes = 64 * 1024;

// Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which round up to 3
// words, 12 bytes.
qsizetype bytesPerLine(int width, QImage::Format format)
{
    return (qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
}

} // namespace

QImage convertedImage(const QImage& image, std::initializer_list<QImage::Format> formats)
{
    if (image.isNull() || formats.size() == 0)
        return image;
    qsizetype widestLine = image.bytesPerLine();
    for (const QImage::Format format : formats)
        widestLine = std::max(widestLine, bytesPerLine(image.width(), format));
    // Lines of 4000 bytes give 65536 / 4000 = 16 rows. A line longer than a piece would give 0, so
    // the minimum of 1 keeps the loop advancing.
    const int bandRows = int(std::max<qsizetype>(1, largestBandBytes / widestLine));

    QImage result(image.size(), *(formats.end() - 1));
    if (result.isNull()) // out of memory
        return result;
    for (int top = 0; top < image.height(); top += bandRows) {
        const int rows = std::min(bandRows, image.height() - top);
        // The band refers to the source's rows without copying them, so it needs the source's
        // stride; the colour table is not part of those rows and is set separately.
        QImage band(image.constScanLine(top), image.width(), rows, image.bytesPerLine(),
                    image.format());
        band.setColorTable(image.colorTable());
        for (const QImage::Format format : formats)
            band = band.convertToFormat(format);
        for (int y = 0; y < rows; ++y)
            std::memcpy(result.scanLine(top + y), band.constScanLine(y),
                        std::size_t(std::min(result.bytesPerLine(), band.bytesPerLine())));
    }
    return result;
}
