/*
 * Mounts an archive behind those already in the search path and unmounts it on destruction.
 */
#include "support/PackMount.h"

#include <physfs.h>

PackMount::PackMount(const QString& archivePath)
    : m_path(archivePath.toLocal8Bit())
{
    m_mounted = PHYSFS_mount(m_path.constData(), nullptr, 1) != 0;
}

PackMount::~PackMount()
{
    if (m_mounted)
        PHYSFS_unmount(m_path.constData());
}
