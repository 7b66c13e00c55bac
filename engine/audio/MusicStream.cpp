/*
 * Plays one music file through an OpenAL source fed by a small set of buffers that are decoded,
 * queued and refilled in turn. play opens the file, fills the buffers and starts the source; after
 * that update has to be called regularly to step the fade, refill played buffers and notice the
 * end. The gain is the product of the stream volume and a fade level. A change with a fade keeps
 * the new music pending until the old one has faded out, then starts it on the same stream.
 */
#include "engine/audio/MusicStream.h"

#include "engine/audio/OpenALCall.h"

#include <QtGlobal>

#include <cmath>

namespace {

// The sample rates a stream accepts, as for effects.
constexpr long maxSampleRate = 1000000;

// Below this magnitude a stop's fade time means "at once".
constexpr float immediate = 1e-6f;

} // namespace

MusicStream::MusicStream()
    : info(QString(), QString(), false), pendingInfo(QString(), QString(), false)
{
}

MusicStream::~MusicStream()
{
    deleteSource();
}

// Marks a free stream as taken before it has a source. play and change accept a reserved stream,
// and stop makes it free again.
void MusicStream::reserve()
{
    if (state == Free)
        state = Reserved;
}

// The state becomes Playing only after every step has worked; a failure leaves it as it was, so a
// reserved stream stays reserved until it is stopped.
bool MusicStream::play(const MusicStreamInfo& music, bool fromPack, float fadeTime)
{
    if (state == Playing || state == Paused)
        return false;
    info = music;
    this->fromPack = fromPack;
    if (!openFile())
        return false;
    if (!createSource()) {
        file.close();
        return false;
    }
    // A fade-in starts from silence; without one the music starts at the stream volume.
    level = fadeTime == 0.0f ? 1.0f : 0.0f;
    // Set before the source starts, so that a fade-in is not heard at full volume first.
    applyGain();
    if (!startSource()) {
        deleteSource();
        return false;
    }
    fadeState = fadeTime == 0.0f ? Steady : FadingIn;
    this->fadeTime = fadeTime == 0.0f ? 0.0f : fadeTime;
    fadeElapsed = 0.0f;
    state = Playing;
    return true;
}

// Also called by refill when looping music starts over, so format and rate are read anew each
// time. Accepts one or two channels and rates from 1 to 1000000.
bool MusicStream::openFile()
{
    if (!file.open(info.getFileName(), fromPack))
        return false;
    if ((file.channels() != 1 && file.channels() != 2) || file.sampleRate() <= 0
        || file.sampleRate() > maxSampleRate) {
        file.close();
        return false;
    }
    format = file.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    rate = ALsizei(file.sampleRate());
    return true;
}

bool MusicStream::createSource()
{
    if (!OpenALCall::run([this] { alGenBuffers(bufferCount, buffers.data()); }))
        return false;
    // When no source can be made, the buffers just created are deleted and their names zeroed, so
    // nothing is left for deleteSource to free.
    if (!OpenALCall::run([this] { alGenSources(1, &source); })) {
        OpenALCall::run([this] { alDeleteBuffers(bufferCount, buffers.data()); });
        buffers = {};
        return false;
    }
    hasSource = true;
    OpenALCall::run([this] { alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f); });
    OpenALCall::run([this] { alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f); });
    return true;
}

// A short file leaves buffers empty, and those are not queued: music that fills one and a half
// buffers queues two. On failure the caller deletes the source together with whatever was queued.
bool MusicStream::startSource()
{
    for (ALuint& buffer : buffers) {
        const Refill result = refill(buffer);
        if (result == Failed)
            return false;
        if (result == Filled && !OpenALCall::run([&] { alSourceQueueBuffers(source, 1, &buffer); }))
            return false;
    }
    return OpenALCall::run([this] { alSourcePlay(source); });
}

// Decodes until the buffer is full or the music ends, since one read may return less than asked
// for. A closed file is the mark that decoding has finished, which update relies on. If 1000 bytes
// were wanted from a looping file of 400, the buffer would get 400, 400 and 200 with two
// reopenings, as each successful read clears reopened.
MusicStream::Refill MusicStream::refill(ALuint buffer)
{
    char data[bufferBytes];
    int filled = 0;
    bool reopened = false;
    while (filled < bufferBytes && file.isOpen()) {
        const long bytes = file.read(data + filled, bufferBytes - filled);
        if (bytes == OV_HOLE || bytes == OV_EBADLINK)
            return Failed;
        if (bytes > 0) {
            filled += int(bytes);
            reopened = false;
            continue;
        }
        // The end of the file: looping music goes on from its start in the same buffer, so
        // the loop has no gap.
        file.close();
        if (!info.isLooping())
            break;
        // A file that gives nothing right after opening would be reopened for ever.
        if (reopened || !openFile())
            return Failed;
        reopened = true;
    }
    // Nothing left to play: the caller keeps this buffer off the queue, so the source runs dry
    // once the others are played.
    if (filled == 0)
        return Empty;
    const bool uploaded =
        OpenALCall::run([&] { alBufferData(buffer, format, data, filled, rate); });
    return uploaded ? Filled : Failed;
}

void MusicStream::deleteSource()
{
    if (hasSource) {
        OpenALCall::run([this] { alSourceStop(source); });
        // OpenAL refuses to delete a buffer that is still attached to a source, so the queue is
        // detached first and the buffers go last.
        OpenALCall::run([this] { alSourcei(source, AL_BUFFER, 0); });
        OpenALCall::run([this] { alDeleteSources(1, &source); });
        OpenALCall::run([this] { alDeleteBuffers(bufferCount, buffers.data()); });
    }
    hasSource = false;
    source = 0;
    buffers = {};
    file.close();
}

// Leaves the pending change alone, because finishFadeOut releases the old music before it starts
// the pending one.
void MusicStream::release()
{
    deleteSource();
    state = Free;
    fadeState = NoFade;
    fadeTime = 0.0f;
    fadeElapsed = 0.0f;
    level = 0.0f;
}

// A stream without music plays at once, and a zero fade swaps at once. Otherwise the fade time is
// used twice: with 2 seconds the old music fades out for 2 and the new one fades in for 2. A
// further change during the fade-out replaces the pending music.
bool MusicStream::change(const MusicStreamInfo& music, bool fromPack, float fadeTime)
{
    if (state == Free || state == Reserved)
        return play(music, fromPack, fadeTime);
    if (fadeTime == 0.0f) {
        stop(0.0f);
        return play(music, fromPack, 0.0f);
    }
    if (fadeState == NoFade)
        return false;
    // Starting from the present level avoids a jump: a fade-in of 2 seconds interrupted after 0.5
    // falls from 0.25, not from 1.
    fadeOutFrom = level;
    fadeState = FadingOut;
    this->fadeTime = fadeTime;
    fadeElapsed = 0.0f;
    pendingInfo = music;
    pendingFromPack = fromPack;
    pendingFade = fadeTime;
    hasPending = true;
    return true;
}

void MusicStream::stop(float fadeTime)
{
    // A stop also cancels a change still waiting for its fade-out; otherwise the new music would
    // start when this fade ends.
    hasPending = false;
    if (state == Free)
        return;
    if (state == Reserved) {
        state = Free;
        return;
    }
    if (std::fabs(fadeTime) < immediate) {
        release();
        return;
    }
    if (fadeState == FadingIn || fadeState == Steady || fadeState == FadingOut) {
        fadeOutFrom = level;
        fadeState = FadingOut;
        this->fadeTime = fadeTime;
        fadeElapsed = 0.0f;
    }
}

// The state changes only when OpenAL accepts the call. While paused, update returns early, so a
// fade stands still and goes on after resume.
void MusicStream::pause()
{
    if (state == Playing && OpenALCall::run([this] { alSourcePause(source); }))
        state = Paused;
}

void MusicStream::resume()
{
    if (state == Paused && OpenALCall::run([this] { alSourcePlay(source); }))
        state = Playing;
}

void MusicStream::update(float deltaTime)
{
    if (state != Playing)
        return;
    ALint sourceState = AL_PLAYING;
    if (!OpenALCall::run([&] { alGetSourcei(source, AL_SOURCE_STATE, &sourceState); })) {
        release();
        return;
    }
    // A source that ran dry has played everything queued; the music is over only when the
    // decoder has reached its end too, otherwise it was an underrun and the source restarts.
    const bool ranDry = sourceState == AL_STOPPED;
    if (ranDry && !file.isOpen()) {
        release();
        return;
    }
    // The fade steps before the refill, right after the thread read its clock: decoding first
    // would set the gain at a later point of the music than the one the clock names.
    if (!advanceFade(deltaTime))
        return;
    // The order matters for a source that ran dry: a stopped source plays its queue from the head,
    // so the played buffers must be taken off and refilled before it restarts.
    if (!requeueProcessed() || (ranDry && !OpenALCall::run([this] { alSourcePlay(source); })))
        release();
}

// Buffers that come back empty stay off the queue. Near the end of the music the queue shrinks
// this way until the source stops, which update takes as the end.
bool MusicStream::requeueProcessed()
{
    ALint processed = 0;
    if (!OpenALCall::run([&] { alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed); }))
        return false;
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        if (!OpenALCall::run([&] { alSourceUnqueueBuffers(source, 1, &buffer); }))
            return false;
        const Refill result = refill(buffer);
        if (result == Failed)
            return false;
        if (result == Filled && !OpenALCall::run([&] { alSourceQueueBuffers(source, 1, &buffer); }))
            return false;
    }
    return true;
}

bool MusicStream::advanceFade(float deltaTime)
{
    if (fadeState != FadingIn && fadeState != FadingOut)
        return true;
    const float elapsed = fadeElapsed + deltaTime;
    if (elapsed < fadeTime) {
        fadeElapsed = elapsed;
        const float done = elapsed / fadeTime;
        // Half a second into a 2 second fade, done is 0.25: a fade-in stands at 0.25, and a
        // fade-out that began at 0.8 stands at 0.8 * 0.75 = 0.6.
        level = fadeState == FadingIn ? done : fadeOutFrom * (1.0f - done);
        applyGain();
    } else if (fadeState == FadingIn) {
        fadeElapsed = 0.0f;
        fadeTime = 0.0f;
        fadeState = Steady;
        level = 1.0f;
        applyGain();
    } else {
        finishFadeOut();
        return false;
    }
    return true;
}

void MusicStream::finishFadeOut()
{
    // Must come first, as play refuses a stream that is still playing. If the pending music cannot
    // be started, the stream stays free.
    release();
    if (!hasPending)
        return;
    hasPending = false;
    const float fade = pendingFade;
    pendingFade = 0.0f;
    play(pendingInfo, pendingFromPack, fade);
}

void MusicStream::setVolume(float volume)
{
    this->volume = volume;
    // During a fade the new volume is only stored; the next step of advanceFade applies it.
    if (fadeState == NoFade || fadeState == Steady)
        applyGain();
}

void MusicStream::applyGain()
{
    // The product is limited, not the volume: volume 2 at level 0.4 gives 0.8, and from level 0.5
    // upwards the gain stays at 1.
    gain = qBound(0.0f, volume * level, 1.0f);
    // A paused stream takes the gain too, so that it resumes at the present volume.
    if (hasSource)
        OpenALCall::run([this] { alSourcef(source, AL_GAIN, gain); });
}

int MusicStream::getMemoryUsage() const
{
    return state == Playing ? bufferCount * bufferBytes : 0;
}

MusicStream::Status MusicStream::getStatus() const
{
    // Release does not clear the description, so a free stream still reports the file it played
    // last, with source and buffers at 0.
    return Status{state, fadeState, info.getFileName(), volume, gain, source, buffers};
}
