#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Encodes sample data as an Ogg Vorbis file with libvorbisenc (variable bit rate).
class OggVorbisEncoder
{
public:
    // Encodes interleaved samples in -1..1 (values outside are clipped) of any channel count
    // from 1 to 255 at the given rate; quality runs from -0.1 (smallest) to 1.0 (best). An
    // empty array when the encoder refuses the settings.
    static QByteArray encode(const std::vector<float>& interleaved, int channels, int sampleRate,
                             float quality = 0.4f);

    // Encodes as above and writes the file, making its folder; false when either step failed.
    static bool write(const QString& path, const std::vector<float>& interleaved, int channels,
                      int sampleRate, float quality = 0.4f);
};
