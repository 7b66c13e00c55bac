#include "engine/core/PackFileDevice.h"

#include <physfs.h>

PackFileDevice::PackFileDevice(const QString& fileName)
    : m_fileName(fileName)
{
}

PackFileDevice::~PackFileDevice()
{
    close();
}

bool PackFileDevice::open(OpenMode mode)
{
    if (mode != ReadOnly || m_handle)
        return false;
    m_handle = PHYSFS_openRead(m_fileName.toLatin1().constData());
    if (!m_handle)
        return false;
    return QIODevice::open(mode);
}

void PackFileDevice::close()
{
    if (!m_handle)
        return;
    QIODevice::close();
    PHYSFS_close(m_handle);
    m_handle = nullptr;
}

qint64 PackFileDevice::pos() const
{
    // QIODevice counts what the caller has taken; PHYSFS_tell would also count what QIODevice
    // has buffered ahead of it.
    return m_handle ? QIODevice::pos() : 0;
}

qint64 PackFileDevice::size() const
{
    return m_handle ? PHYSFS_fileLength(m_handle) : 0;
}

bool PackFileDevice::seek(qint64 pos)
{
    if (!m_handle || pos < 0 || !PHYSFS_seek(m_handle, PHYSFS_uint64(pos)))
        return false;
    return QIODevice::seek(pos);
}

qint64 PackFileDevice::readData(char* data, qint64 maxSize)
{
    if (!m_handle || PHYSFS_eof(m_handle))
        return -1;
    return PHYSFS_readBytes(m_handle, data, PHYSFS_uint64(maxSize));
}

qint64 PackFileDevice::writeData(const char*, qint64)
{
    return 0;
}
