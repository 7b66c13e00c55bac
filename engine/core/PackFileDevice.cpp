#include "engine/core/PackFileDevice.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/PackChecksums.h"

#include <QFile>
#include <QFileInfo>

#include <physfs.h>
#include <zlib.h>

#include <cstring>

namespace {

// The piece in which an entry is read for its checksum: on the stack, so that checking
// allocates nothing.
const int checksumChunkSize = 16 * 1024;

QString lastPhysfsError()
{
    return QString::fromUtf8(PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
}

// A path as PhysicsFS keeps it: no leading, doubled or trailing slashes.
QByteArray normalized(const QByteArray& path)
{
    QByteArrayList parts = path.split('/');
    parts.removeAll(QByteArray());
    return parts.join('/');
}

// The name of a search-path file inside the archive it comes from: the archive's mount point
// taken off.
QByteArray nameInArchive(const QByteArray& name, const char* archive)
{
    const QByteArray file = normalized(name);
    const QByteArray mountPoint = normalized(PHYSFS_getMountPoint(archive));
    return mountPoint.isEmpty() ? file : file.mid(mountPoint.size() + 1);
}

} // namespace

PackFileDevice::PackFileDevice(const QString& fileName)
    : fileName(fileName)
{
}

bool PackFileDevice::exists(const QString& fileName)
{
    PHYSFS_Stat stat;
    return PHYSFS_stat(fileName.toLatin1().constData(), &stat) != 0
           && stat.filetype != PHYSFS_FILETYPE_DIRECTORY;
}

PackFileDevice::~PackFileDevice()
{
    close();
}

bool PackFileDevice::open(OpenMode mode)
{
    if (mode != ReadOnly || handle)
        return false;
    const QByteArray name = fileName.toLatin1();
    handle = PHYSFS_openRead(name.constData());
    if (!handle)
        return false;
    if (!checkEntry(name)) {
        PHYSFS_close(handle);
        handle = nullptr;
        return false;
    }
    return QIODevice::open(mode);
}

void PackFileDevice::close()
{
    if (!handle)
        return;
    QIODevice::close();
    PHYSFS_close(handle);
    handle = nullptr;
}

qint64 PackFileDevice::pos() const
{
    // QIODevice counts what the caller has taken; PHYSFS_tell would also count what QIODevice
    // has buffered ahead of it.
    return handle ? QIODevice::pos() : 0;
}

qint64 PackFileDevice::size() const
{
    return handle ? PHYSFS_fileLength(handle) : 0;
}

bool PackFileDevice::seek(qint64 pos)
{
    if (!handle || pos < 0 || !PHYSFS_seek(handle, PHYSFS_uint64(pos)))
        return false;
    return QIODevice::seek(pos);
}

qint64 PackFileDevice::readData(char* data, qint64 maxSize)
{
    if (!handle || PHYSFS_eof(handle))
        return -1;
    return PHYSFS_readBytes(handle, data, PHYSFS_uint64(maxSize));
}

qint64 PackFileDevice::writeData(const char*, qint64)
{
    return 0;
}

bool PackFileDevice::checkEntry(const QByteArray& name)
{
    const qint64 length = PHYSFS_fileLength(handle);
    if (length < 0)
        return refuse(QStringLiteral("its length is unknown"));
    const char* realDir = PHYSFS_getRealDir(name.constData());
    if (!realDir)
        return refuse(QStringLiteral("PhysicsFS does not tell where it comes from"));
    const QString archive = QFile::decodeName(realDir);
    if (QFileInfo(archive).isDir())
        return checkSize(length);
    return checkArchiveEntry(archive, nameInArchive(name, realDir), length)
           && (PHYSFS_seek(handle, 0) != 0 || refuse(lastPhysfsError()));
}

bool PackFileDevice::checkSize(qint64 size) const
{
    if (size <= maxEntrySize)
        return true;
    return refuse(QStringLiteral("it is %1 bytes long, more than the %2 a pack file may have")
                      .arg(size)
                      .arg(maxEntrySize));
}

bool PackFileDevice::checkArchiveEntry(const QString& archive, const QByteArray& entryName,
                                       qint64 length)
{
    PackChecksums::Entry stated;
    switch (PackChecksums::lookUp(archive, entryName, &stated)) {
    case PackChecksums::Lookup::Found:
        break;
    case PackChecksums::Lookup::NotListed:
        return refuse(QStringLiteral("the central directory of %1 does not list it").arg(archive));
    case PackChecksums::Lookup::Unreadable:
        return refuse(QStringLiteral("the central directory of %1 cannot be read").arg(archive));
    }
    // PhysicsFS reads an entry's zip64 size only in an archive that ends in a zip64 record;
    // elsewhere it reports the 4294967295 that stands in the entry's header. The size the
    // directory states is then the true one.
    if (!checkSize(stated.size > maxEntrySize ? stated.size : length))
        return false;
    if (stated.verified)
        return true;
    quint32 actual = 0;
    if (!readChecksum(length, &actual))
        return refuse(QStringLiteral("it ends before its %1 bytes or fails to read").arg(length));
    if (actual != stated.crc) {
        return refuse(QStringLiteral("its CRC-32 is %1, the archive stores %2")
                          .arg(actual, 8, 16, QLatin1Char('0'))
                          .arg(stated.crc, 8, 16, QLatin1Char('0')));
    }
    PackChecksums::markVerified(archive, entryName);
    return true;
}

bool PackFileDevice::readChecksum(qint64 length, quint32* crc)
{
    char chunk[checksumChunkSize];
    uLong sum = crc32(0L, Z_NULL, 0);
    for (qint64 done = 0; done < length;) {
        // PhysicsFS may count bytes of a corrupt stream that it never wrote: they count as
        // zeros here, so that a damaged entry gives the same result on every run.
        std::memset(chunk, 0, sizeof chunk);
        const qint64 wanted = qMin<qint64>(length - done, qint64(sizeof chunk));
        const PHYSFS_sint64 got = PHYSFS_readBytes(handle, chunk, PHYSFS_uint64(wanted));
        if (got <= 0 || got > wanted)
            return false;
        sum = crc32(sum, reinterpret_cast<const Bytef*>(chunk), uInt(got));
        done += got;
    }
    *crc = quint32(sum);
    return true;
}

bool PackFileDevice::refuse(const QString& reason) const
{
    reportContentError(QStringLiteral(__FILE__), __LINE__,
                       QStringLiteral("Pack file \"%1\" refused: %2").arg(fileName, reason));
    return false;
}
