#pragma once

#include <QImage>
#include <QString>

// Writes generated images as PNG files below one output folder, making folders as needed, and
// remembers whether any write failed.
class ImageWriter
{
public:
    explicit ImageWriter(const QString& root);

    // Writes image as the PNG file root/path; reports a failure on stderr.
    void write(const QString& path, const QImage& image);

    // True when any write failed.
    bool failed() const { return m_failed; }

private:
    QString m_root;
    bool m_failed = false;
};
