#include "support/PackFiles.h"

#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include <physfs.h>

QByteArray packFile(const QString& file)
{
    PHYSFS_File* handle = PHYSFS_openRead(file.toUtf8().constData());
    if (!handle)
        return QByteArray();
    QByteArray bytes(int(PHYSFS_fileLength(handle)), Qt::Uninitialized);
    const bool read = PHYSFS_readBytes(handle, bytes.data(), bytes.size()) == bytes.size();
    PHYSFS_close(handle);
    return read ? bytes : QByteArray();
}

QImage packImage(const QString& file)
{
    return QImage::fromData(packFile(file));
}

QByteArray gamePackFile(const QString& file)
{
    if (!PHYSFS_isInit() && !PHYSFS_init(nullptr))
        return QByteArray();
    MountedPack pack{gamePackPath()};
    return pack.isMounted() ? packFile(file) : QByteArray();
}

QImage gamePackImage(const QString& file)
{
    return QImage::fromData(gamePackFile(file));
}
