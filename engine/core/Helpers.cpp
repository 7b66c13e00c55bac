#include "engine/core/Helpers.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/PackFileDevice.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <memory>
#include <new>

namespace {

const char* const componentNames[] = {"red", "green", "blue", "alpha"};

void logRefusedImage(const QString& path, const QString& reason)
{
    reportContentError(QStringLiteral(__FILE__), __LINE__,
                       QStringLiteral("Image \"%1\" refused: %2").arg(path, reason));
}

bool isAllowedImageSize(const QSize& size)
{
    return size.width() <= maxImageSide && size.height() <= maxImageSide
           && qint64(size.width()) * size.height() <= maxImagePixels;
}

bool checkImageSize(const QString& path, const QSize& size)
{
    if (isAllowedImageSize(size))
        return true;
    logRefusedImage(path, QStringLiteral("%1 x %2 pixels, more than %3 a side or %4 in all")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(maxImageSide)
                              .arg(maxImagePixels));
    return false;
}

// Decodes what the reader reads after checking the size its header states; null when it is no
// image or too large. Qt 5 decoders have no allocation limit of their own, so an image whose
// header states no size is refused too: its decoder would allocate whatever the data asks.
QImage* readImage(QImageReader& reader, const QString& path)
{
    if (!reader.canRead())
        return nullptr;
    const QSize stated = reader.size();
    if (!stated.isValid()) {
        logRefusedImage(path, QStringLiteral("its header states no size"));
        return nullptr;
    }
    if (!checkImageSize(path, stated))
        return nullptr;
    std::unique_ptr<QImage> image(new QImage);
    if (!reader.read(image.get()) || image->isNull() || !checkImageSize(path, image->size()))
        return nullptr;
    return image.release();
}

// Reads the whole pack file, growing the buffer as bytes arrive rather than trusting the length
// the archive declares, which *length receives (-1 when the file does not open).
QByteArray readPackBytes(const QString& path, qint64* length)
{
    PackFileDevice device(path);
    *length = -1;
    if (!device.open(QIODevice::ReadOnly))
        return QByteArray();
    *length = device.size();
    QByteArray bytes;
    char chunk[16 * 1024];
    qint64 got = 0;
    while (bytes.size() < PackFileDevice::maxEntrySize
           && (got = device.read(chunk, sizeof chunk)) > 0)
        bytes.append(chunk, int(got));
    return bytes;
}

// The whole pack file; empty when it does not open or gives fewer bytes than its length.
QByteArray readPackFile(const QString& path)
{
    qint64 length = 0;
    const QByteArray bytes = readPackBytes(path, &length);
    if (length < 0)
        return QByteArray();
    if (bytes.size() != length) {
        logRefusedImage(path,
                        QStringLiteral("%1 of its %2 bytes read").arg(bytes.size()).arg(length));
        return QByteArray();
    }
    return bytes;
}

QImage* loadImageFromPack(const QString& path)
{
    QByteArray bytes = readPackFile(path);
    if (bytes.isEmpty())
        return nullptr;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    return readImage(reader, path);
}

QImage* loadImageFromDisk(const QString& path)
{
    QImageReader reader(path);
    return readImage(reader, path);
}

// The size the reader's header states when it is an image within the limits, else invalid.
QSize allowedStatedSize(QImageReader& reader)
{
    const QSize stated = reader.canRead() ? reader.size() : QSize();
    return stated.isValid() && isAllowedImageSize(stated) ? stated : QSize();
}

// Reads the file whole, as loadImage does: reading only the header through the pack would cost
// more, each step back re-starting the archive's decompression. The format is found from the
// content, as loadImage finds it.
QSize readPackImageSize(const QString& path)
{
    qint64 length = 0;
    QByteArray bytes = readPackBytes(path, &length);
    if (length < 0 || bytes.size() != length)
        return QSize();
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    return allowedStatedSize(reader);
}

QSize readDiskImageSize(const QString& path)
{
    QImageReader reader(path);
    return allowedStatedSize(reader);
}

} // namespace

QImage* loadImage(const QString& path, bool fromPack)
{
    try {
        return fromPack ? loadImageFromPack(path) : loadImageFromDisk(path);
    } catch (const std::bad_alloc&) {
        logRefusedImage(path, QStringLiteral("out of memory"));
        return nullptr;
    }
}

QSize readImageSize(const QString& path, bool fromPack)
{
    try {
        return fromPack ? readPackImageSize(path) : readDiskImageSize(path);
    } catch (const std::bad_alloc&) {
        return QSize();
    }
}

QString boolToString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

Float4 colorFromBytes(const int rgba[4])
{
    Float4 color;
    for (int i = 0; i < 4; ++i)
        color[i] = float(qBound(0.0, rgba[i] / 255.0, 1.0));
    return color;
}

Float4 colorFromUInts(uint r, uint g, uint b, uint a)
{
    const uint bytes[] = {r, g, b, a};
    Float4 color;
    for (int i = 0; i < 4; ++i)
        color[i] = float(qMin(bytes[i], 255u) / 255.0);
    return color;
}

Int4 colorToBytes(const float rgba[4])
{
    Int4 bytes;
    for (int i = 0; i < 4; ++i) {
        // Clamped before the conversion to int, which would overflow for huge values.
        const double scaled = rgba[i] * 255.0;
        bytes[i] = scaled >= 255.0 ? 255 : (scaled > 0.0 ? int(scaled) : 0);
    }
    return bytes;
}

bool pointInRect(float x, float y, float width, float height, const float point[2])
{
    return x <= point[0] && point[0] < x + width && y <= point[1] && point[1] < y + height;
}

bool pointInRect(const float position[2], const float size[2], const float point[2])
{
    return pointInRect(position[0], position[1], size[0], size[1], point);
}

int colorComponentFromName(const QString& name)
{
    for (int i = 0; i < 4; ++i) {
        if (name == QLatin1String(componentNames[i]))
            return i;
    }
    return 4;
}

QString colorComponentName(int component)
{
    if (component < 0 || component > 3)
        return QStringLiteral("invalid");
    return QString::fromLatin1(componentNames[component]);
}

QString directoryOf(const QString& path)
{
    const QString converted = QDir::fromNativeSeparators(path);
    const int slash = converted.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? converted : converted.left(slash);
}

void changeToDirectoryOf(const QString& path)
{
    const QString directory = directoryOf(path);
    if (!directory.isEmpty())
        QDir::setCurrent(directory);
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

float clampToUnit(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value >= 1.0f ? 1.0f : value;
}

uint timeSeed()
{
    return uint(QDateTime::currentDateTime().toSecsSinceEpoch());
}
