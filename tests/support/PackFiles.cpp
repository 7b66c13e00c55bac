/*
 * Reads whole files and pictures from mounted packs; failure gives empty bytes or a null image.
 */
#include "support/PackFiles.h"

#include "engine/core/PackFileDevice.h"
#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include <physfs.h>

QByteArray packFile(const QString& file)
{
    PackFileDevice device(file);
    return device.open(QIODevice::ReadOnly) ? device.readAll() : QByteArray();
}

QImage packImage(const QString& file)
{
    return QImage::fromData(packFile(file));
}

QByteArray gamePackFile(const QString& file)
{
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr))
        return QByteArray();
    // This goes behind packs already mounted, so a same-named file in one of those is read
    // instead.
    MountedPack pack{gamePackPath()};
    return pack.isMounted() ? packFile(file) : QByteArray();
}

QImage gamePackImage(const QString& file)
{
    return QImage::fromData(gamePackFile(file));
}
