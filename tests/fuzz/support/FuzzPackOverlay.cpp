/*
 * Writes the input to disk and later deletes it, both through one stored path.
 */
#include "FuzzPackOverlay.h"

#include "FuzzEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FuzzPackOverlay::FuzzPackOverlay(const QByteArray& data, const QString& packName)
    : path(FuzzEnvironment::mountedFolder() + '/' + packName)
{
    // QFile creates no folders: without this, opening "xml/levels.xml" fails where "xml" is
    // absent.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(data);
}

FuzzPackOverlay::~FuzzPackOverlay()
{
    QFile::remove(path);
}
