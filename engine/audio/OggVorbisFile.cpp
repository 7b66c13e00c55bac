/*
 * Opens a file through one of two routes and then decodes both in the same way with libvorbisfile:
 * a disk file through a C file handle, a packed one through the four callbacks below. The channel
 * count and rate found at opening are kept, and read() compares each decoded block with them, so a
 * caller can set up its output format once. Opening again closes the previous file first.
 */
#include "engine/audio/OggVorbisFile.h"

#include "engine/core/PackFileDevice.h"
#include "engine/core/PlatformManager.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <limits>

namespace {

size_t readPack(void* ptr, size_t size, size_t count, void* source)
{
    auto* device = static_cast<PackFileDevice*>(source);
    // Dividing the limit by size tests the product without computing it, so size * count below
    // cannot overflow.
    if (!ptr || !device || size == 0 || count > size_t(std::numeric_limits<qint64>::max()) / size)
        return 0;
    const qint64 read = device->read(static_cast<char*>(ptr), qint64(size * count));
    if (read > 0)
        return size_t(read);
    // libvorbisfile takes 0 with errno 0 as the end of the file and anything else as an error.
    errno = device->atEnd() ? 0 : EIO;
    return 0;
}

int seekPack(void*, ogg_int64_t, int)
{
    // A failing seek tells libvorbisfile that the source is a plain stream, which it then reads
    // front to back.
    return -1;
}

int closePack(void* source)
{
    static_cast<PackFileDevice*>(source)->close();
    return 0;
}

long tellPack(void*)
{
    return 0;
}

} // namespace

OggVorbisFile::OggVorbisFile() = default;

OggVorbisFile::~OggVorbisFile()
{
    close();
}

ov_callbacks OggVorbisFile::packCallbacks()
{
    return ov_callbacks{readPack, seekPack, closePack, tellPack};
}

bool OggVorbisFile::open(const QString& fileName, bool fromPack)
{
    close();
    opened = fromPack ? openFromPack(fileName) : openFromDisk(fileName);
    if (!opened)
        return false;
    const vorbis_info* info = ov_info(&file, -1);
    if (!info) {
        close();
        return false;
    }
    firstChannels = info->channels;
    firstRate = info->rate;
    return true;
}

bool OggVorbisFile::openFromPack(const QString& fileName)
{
    device = new PackFileDevice(fileName);
    if (device->open(QIODevice::ReadOnly)
        && ov_open_callbacks(device, &file, nullptr, 0, packCallbacks()) == 0)
        return true;
    // A failed open leaves the source with the caller, so the device is deleted here; close()
    // would not call ov_clear() for it.
    delete device;
    device = nullptr;
    return false;
}

bool OggVorbisFile::openFromDisk(const QString& fileName)
{
    FILE* handle = std::fopen(QFile::encodeName(fileName).constData(), "rb");
    if (!handle)
        return false;
    // On success libvorbisfile owns the handle and ov_clear() closes it; on failure it is still
    // ours to close.
    if (ov_open(handle, &file, nullptr, 0) == 0)
        return true;
    std::fclose(handle);
    return false;
}

void OggVorbisFile::close()
{
    // Must come before the device is deleted, because ov_clear() calls closePack() on it.
    if (opened)
        ov_clear(&file);
    opened = false;
    delete device;
    device = nullptr;
    firstChannels = 0;
    firstRate = 0;
}

int OggVorbisFile::channels() const
{
    return firstChannels;
}

long OggVorbisFile::sampleRate() const
{
    return firstRate;
}

long OggVorbisFile::read(char* data, int maxBytes)
{
    if (!opened)
        return -1;
    int section = 0;
    // The arguments 2 and 1 ask for two-byte, signed samples. One call may give fewer bytes than
    // maxBytes before the end, so callers loop until the result is not positive.
    const long bytes = ov_read(&file, data, maxBytes, PlatformManager::isBigEndian() ? 1 : 0, 2, 1,
                               &section);
    if (bytes <= 0)
        return bytes;
    const vorbis_info* info = ov_info(&file, section);
    // The block just decoded is dropped too: if a mono part is followed by a stereo one, the first
    // stereo block already gives 0.
    if (!info || info->channels != firstChannels || info->rate != firstRate)
        return 0;
    return bytes;
}
