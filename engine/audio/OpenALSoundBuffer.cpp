/*
 * Loads in two steps: decode() gathers the whole file in memory, then upload() hands it to OpenAL,
 * which copies it, so the samples are freed when load() returns. The buffer name and the loaded
 * flag are set only once their step has succeeded, so a failed load leaves the object unloaded and
 * load() can be tried again.
 */
#include "engine/audio/OpenALSoundBuffer.h"

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/OpenALCall.h"
#include "engine/core/Logger.h"

#include <new>

namespace {

constexpr int chunkBytes = 4096;

void logRefusal(const QString& fileName, const char* reason)
{
    Logger::logPrintf(Logger::LEVEL_WARNING, __FILE__, __LINE__, "Sound file %s refused: %s",
                      qPrintable(fileName), reason);
}

} // namespace

OpenALSoundBuffer::OpenALSoundBuffer(const QString& fileName, int maxBytes)
    : SoundBuffer(fileName), maxBytes(maxBytes)
{
}

OpenALSoundBuffer::~OpenALSoundBuffer()
{
    if (loaded)
        unload();
}

bool OpenALSoundBuffer::load(bool fromPack)
{
    if (loaded)
        return false;
    std::vector<char> samples;
    ALenum format = AL_FORMAT_MONO16;
    ALsizei rate = 0;
    if (!decode(fromPack, &samples, &format, &rate) || !upload(samples, format, rate))
        return false;
    // Fits an int, as decode() never lets the samples grow past maxBytes, itself an int.
    size = int(samples.size());
    loaded = true;
    return true;
}

bool OpenALSoundBuffer::decode(bool fromPack, std::vector<char>* samples, ALenum* format,
                               ALsizei* rate) const
{
    // Growing the vector can throw. The file object is local, so it is closed on each way out, the
    // exception included.
    try {
        OggVorbisFile file;
        if (!file.open(fileName, fromPack))
            return false;
        if (file.channels() != 1 && file.channels() != 2) {
            logRefusal(fileName, "only mono and stereo effects are played");
            return false;
        }
        // Bounded before the cast below, since a long can be wider than ALsizei.
        if (file.sampleRate() <= 0 || file.sampleRate() > 1000000) {
            logRefusal(fileName, "sample rate out of range");
            return false;
        }
        *format = file.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        *rate = ALsizei(file.sampleRate());
        char chunk[chunkBytes];
        long bytes = 0;
        while ((bytes = file.read(chunk, chunkBytes)) > 0) {
            // Tested before the block is added, in 64 bits so that the sum cannot overflow. With a
            // limit of 10000 and full blocks of 4096, two are kept (8192) and the third, making
            // 12288, refuses the file; reaching the limit exactly is allowed.
            if (qint64(samples->size()) + bytes > maxBytes) {
                logRefusal(fileName, "it decodes past the length limit of an effect");
                return false;
            }
            samples->insert(samples->end(), chunk, chunk + bytes);
        }
        return true;
    } catch (const std::bad_alloc&) {
        logRefusal(fileName, "out of memory while decoding");
        return false;
    }
}

bool OpenALSoundBuffer::upload(const std::vector<char>& samples, ALenum format, ALsizei rate)
{
    ALuint name = 0;
    if (!OpenALCall::run([&] { alGenBuffers(1, &name); }))
        return false;
    // A file without samples still gets a buffer, of zero bytes.
    const ALvoid* data = samples.empty() ? nullptr : samples.data();
    if (!OpenALCall::run([&] { alBufferData(name, format, data, ALsizei(samples.size()), rate); })) {
        // The name was generated but not yet stored in the member, so nothing else could delete it
        // later.
        OpenALCall::run([&] { alDeleteBuffers(1, &name); });
        return false;
    }
    buffer = name;
    return true;
}

bool OpenALSoundBuffer::unload()
{
    if (!loaded)
        return true;
    loaded = false;
    const bool deleted = OpenALCall::run([this] { alDeleteBuffers(1, &buffer); });
    buffer = 0;
    return deleted;
}
