// A zip pack: mounted into PhysicsFS, every file in it opened through the pack device (which
// checks it whole) and read to its end, then unmounted.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/PackFileDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <physfs.h>

namespace {

// Where the pack is mounted, apart from the content it would otherwise mix with.
const char* const mountPoint = "zipfuzz";

// Every file below the folder of the search path, depth first.
QStringList filesBelow(const QString& folder, int depth = 0)
{
    QStringList files;
    char** names = PHYSFS_enumerateFiles(folder.toUtf8().constData());
    for (char** name = names; name && *name; ++name) {
        const QString path = folder + "/" + QString::fromUtf8(*name);
        PHYSFS_Stat stat;
        if (!PHYSFS_stat(path.toUtf8().constData(), &stat))
            continue;
        if (stat.filetype == PHYSFS_FILETYPE_DIRECTORY && depth < 16)
            files << filesBelow(path, depth + 1);
        else if (stat.filetype == PHYSFS_FILETYPE_REGULAR)
            files << path;
    }
    PHYSFS_freeList(names);
    return files;
}

} // namespace

OSTREL_FUZZ_TARGET(zip_pack)
{
    // The pack checksums are kept per archive path and read again when the file changes; a few
    // names in turn keep that table small while every input is a file of its own.
    static int count = 0;
    const QString name = QString("pack%1.zip").arg(count++ % 8);
    const QByteArray path =
        QFile::encodeName(QFileInfo(FuzzEnvironment::diskFile(data, name)).absoluteFilePath());
    if (!PHYSFS_mount(path.constData(), mountPoint, 0))
        return;
    for (const QString& file : filesBelow(mountPoint)) {
        PackFileDevice device(file);
        if (device.open(QIODevice::ReadOnly))
            device.readAll();
    }
    PHYSFS_unmount(path.constData());
}
