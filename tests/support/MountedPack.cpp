/*
 * Builds a zip when given files, mounts it through PhysicsFS and unmounts it on destruction. A
 * failed build or mount throws nothing and shows only in isMounted().
 */
#include "support/MountedPack.h"

#include <physfs.h>

MountedPack::MountedPack(const QMap<QString, QByteArray>& files, Placement placement)
    : builder(std::make_unique<PackBuilder>())
{
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        builder->addFile(it.key(), it.value());
    archivePath = builder->build();
    mount(placement);
}

MountedPack::~MountedPack()
{
    if (mounted && PHYSFS_isInit())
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

void MountedPack::mount(Placement placement)
{
    // PhysicsFS searches appended archives last, so 0 makes this pack's files win over same-named
    // ones.
    const int append = placement == Behind ? 1 : 0;
    mounted = !archivePath.isEmpty()
              && PHYSFS_mount(archivePath.toLocal8Bit().constData(), nullptr, append) != 0;
}
