#include "engine/core/Helpers.h"

#include "engine/core/PackFileDevice.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QImage>

#include <limits>

namespace {

const char* const componentNames[] = {"red", "green", "blue", "alpha"};

QImage* loadImageFromDisk(const QString& path)
{
    auto* image = new QImage(path);
    if (image->isNull()) {
        delete image;
        return nullptr;
    }
    return image;
}

// Reads the whole pack file; empty when it does not open, has no known positive length or
// gives no bytes. The image decoder then sees only the bytes actually read.
QByteArray readPackFile(const QString& path)
{
    PackFileDevice device(path);
    if (!device.open(QIODevice::ReadOnly))
        return QByteArray();
    const qint64 length = device.size();
    if (length <= 0 || length > std::numeric_limits<int>::max())
        return QByteArray();
    QByteArray bytes(int(length), '\0');
    const qint64 read = device.read(bytes.data(), length);
    if (read <= 0)
        return QByteArray();
    bytes.truncate(int(read));
    return bytes;
}

QImage* loadImageFromPack(const QString& path)
{
    const QByteArray bytes = readPackFile(path);
    if (bytes.isEmpty())
        return nullptr;
    auto* image = new QImage;
    if (!image->loadFromData(bytes)) {
        delete image;
        return nullptr;
    }
    return image;
}

} // namespace

QImage* loadImage(const QString& path, bool fromPack)
{
    return fromPack ? loadImageFromPack(path) : loadImageFromDisk(path);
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

uint timeSeed()
{
    return uint(QDateTime::currentDateTime().toSecsSinceEpoch());
}
