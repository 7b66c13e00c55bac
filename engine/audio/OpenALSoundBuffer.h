#pragma once

#include "engine/audio/SoundBuffer.h"

#include <AL/al.h>

#include <vector>

// A sound effect decoded whole from an Ogg Vorbis file into one OpenAL buffer of 16-bit
// samples, mono or stereo.
//
// Vorbis packs long stretches of silence into very few bytes, so a small damaged or hostile
// file could decode to gigabytes: a file that decodes past the byte limit is refused whole,
// with a log line, as is a file of more than two channels. No allocation failure escapes.
class OpenALSoundBuffer : public SoundBuffer
{
public:
    // 32 MiB: about three minutes of 44.1 kHz stereo, far beyond any effect (the game's are a
    // few seconds long; music is streamed, not decoded whole).
    static constexpr int defaultMaxBytes = 32 * 1024 * 1024;

    // An unloaded buffer of the file that refuses to decode past maxBytes of sample data.
    explicit OpenALSoundBuffer(const QString& fileName, int maxBytes = defaultMaxBytes);
    // Unloads a loaded buffer.
    ~OpenALSoundBuffer() override;

    // Decodes the file and uploads its samples; false when loaded already, when the file is
    // missing, not Ogg Vorbis, neither mono nor stereo, of a sample rate outside 1 Hz to 1 MHz
    // or longer than the limit, or when OpenAL refuses the buffer.
    bool load(bool fromPack) override;
    // Deletes the OpenAL buffer; true when nothing was loaded or the deletion raised no error.
    // OpenAL does not delete a buffer that a source holds: stop those sources first.
    bool unload() override;

    // The OpenAL buffer name; 0 when not loaded.
    ALuint getBuffer() const { return buffer; }

private:
    // Fills samples, format and rate from the file; false (with a log line where the file is
    // refused) when it cannot.
    bool decode(bool fromPack, std::vector<char>* samples, ALenum* format, ALsizei* rate) const;
    bool upload(const std::vector<char>& samples, ALenum format, ALsizei rate);

    ALuint buffer = 0;
    int maxBytes;
};
