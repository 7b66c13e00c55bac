/*
 * Saves pictures below a root folder; one failed save marks the writer for good.
 */
#include "ImageWriter.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

ImageWriter::ImageWriter(const QString& root)
    : m_root(root)
{
}

void ImageWriter::write(const QString& path, const QImage& image)
{
    const QString target = m_root + "/" + path;
    // QImage::save creates no folders, so the parents come first.
    QDir().mkpath(QFileInfo(target).path());
    if (!image.save(target, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
        m_failed = true;
    }
}
