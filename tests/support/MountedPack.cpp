#include "support/MountedPack.h"

#include <physfs.h>

MountedPack::MountedPack(const QMap<QString, QByteArray>& files)
    : builder(std::make_unique<PackBuilder>())
{
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        builder->addFile(it.key(), it.value());
    archivePath = builder->build();
    mount();
}

MountedPack::~MountedPack()
{
    if (mounted)
        PHYSFS_unmount(archivePath.toLocal8Bit().constData());
}

bool MountedPack::isMounted() const
{
    return mounted;
}

QString MountedPack::path() const
{
    return archivePath;
}

void MountedPack::mount()
{
    mounted = !archivePath.isEmpty()
              && PHYSFS_mount(archivePath.toLocal8Bit().constData(), nullptr, 1) != 0;
}
