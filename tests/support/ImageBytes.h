#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// The bytes of an image encoded in a format Qt writes ("PNG", "BMP", "JPG"); empty when the
// format cannot be written.
inline QByteArray encodedImage(const QImage& image, const char* format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
