#pragma once

#include <QString>
#include <vorbis/vorbisfile.h>

class PackFileDevice;

// An Ogg Vorbis file opened for decoding with libvorbisfile, from the mounted pack (through a
// PackFileDevice, read front to back and never seeked) or from disk. Decodes to signed 16-bit
// samples in the machine's byte order, interleaved by channel.
class OggVorbisFile
{
public:
    OggVorbisFile();
    // Closes the file when open.
    ~OggVorbisFile();

    // Opens the file and reads its headers; false when it is missing or not Ogg Vorbis.
    bool open(const QString& fileName, bool fromPack);

    // Releases the decoder and the file; nothing when not open.
    void close();

    bool isOpen() const { return opened; }
    // The channel count and sample rate of the part being decoded; 0 when not open.
    int channels() const;
    long sampleRate() const;

    // Decodes up to maxBytes bytes into data: the bytes given, 0 at the end of the file, a
    // negative value on a decoding error. Decoding also stops (giving 0) where a chained file
    // changes its channel count or sample rate.
    long read(char* data, int maxBytes);

    // The callbacks that read a PackFileDevice: reads only; not seekable, tell gives 0, close
    // closes the device.
    static ov_callbacks packCallbacks();

private:
    OggVorbisFile(const OggVorbisFile&) = delete;
    OggVorbisFile& operator=(const OggVorbisFile&) = delete;

    bool openFromPack(const QString& fileName);
    bool openFromDisk(const QString& fileName);

    OggVorbis_File file;
    PackFileDevice* device = nullptr;
    bool opened = false;
    int firstChannels = 0;
    long firstRate = 0;
};
