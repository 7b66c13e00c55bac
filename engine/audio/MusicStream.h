#pragma once

#include "engine/audio/MusicStreamInfo.h"
#include "engine/audio/OggVorbisFile.h"

#include <AL/al.h>

#include <array>

// One piece of music streamed from its Ogg Vorbis file into four queued OpenAL buffers on one
// source: each buffer is decoded again when OpenAL has played it, so the file is never decoded
// whole. A stream fades in, fades out, and changes to another piece by fading the old one out
// and the new one in.
//
// States: free, reserved (a play is queued for it), playing and paused. The music thread calls
// everything except reserve() and the stop that cancels a reservation, which the GUI thread makes;
// both do so under the music thread's mutex, so a stream is never used by two threads at once.
// The music is kept by value: deleting its description does not touch a stream.
class MusicStream
{
public:
    enum State
    {
        Free = 0,
        Reserved = 1,
        Playing = 2,
        Paused = 3
    };

    enum FadeState
    {
        NoFade = 0,
        FadingIn = 1,
        Steady = 2,
        FadingOut = 3
    };

    static constexpr int bufferCount = 4;
    static constexpr int bufferBytes = 32768;

    // What a stream is doing, copied out for those who watch it from another thread.
    struct Status
    {
        State state;
        FadeState fadeState;
        QString fileName;
        float volume;
        float gain;  // the gain last set on the source
        ALuint source;
        std::array<ALuint, bufferCount> buffers;
    };

    MusicStream();
    // Releases the source, the buffers and the file.
    ~MusicStream();

    // A free stream becomes reserved; any other state stays.
    void reserve();
    // Opens the file, fills and queues the buffers and starts the source, at the stream volume
    // when fadeTime is exactly 0 and otherwise silent, fading in over fadeTime seconds. False
    // when the stream is playing or paused already, or the file cannot be opened or decoded
    // (a reserved stream then stays reserved).
    bool play(const MusicStreamInfo& info, bool fromPack, float fadeTime);
    // On a free or reserved stream: play(). Otherwise fades the current music out from its
    // present level over fadeTime seconds and then plays the new one with a fade-in of the same
    // length; with fadeTime exactly 0 switches at once.
    bool change(const MusicStreamInfo& info, bool fromPack, float fadeTime);
    // A reserved stream becomes free. A playing or paused one is released at once when the
    // magnitude of fadeTime is below 1e-6, and otherwise fades out from its present level over
    // fadeTime seconds (a paused one once it is resumed). Music waiting for a change is dropped.
    void stop(float fadeTime);
    // Pauses a playing stream; the fade waits with it.
    void pause();
    // Resumes a paused stream.
    void resume();
    // Frees the stream at the end of non-looping music, advances the fade by deltaTime
    // seconds, then refills the buffers OpenAL has played and restarts a source that ran dry
    // before the end of its music. Only playing streams change.
    void update(float deltaTime);
    // Sets the stream volume, 0..1 as the music thread hands it on; a steady stream takes it at
    // once, a fading one at its next fade step.
    void setVolume(float volume);

    State getState() const { return state; }
    float getVolume() const { return volume; }
    // Bytes of decoded sound held: all four buffers while playing, else 0.
    int getMemoryUsage() const;
    Status getStatus() const;

private:
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    enum Refill
    {
        Filled,   // the buffer received new data
        Empty,    // the music had ended before it: nothing new
        Failed    // a decoding or OpenAL error
    };

    bool openFile();
    bool createSource();
    bool startSource();
    void deleteSource();
    Refill refill(ALuint buffer);
    // Unqueues the buffers OpenAL has played, refills them and queues those that received data.
    bool requeueProcessed();
    // False when a fade-out ended: the stream was released, or has started its next music.
    bool advanceFade(float deltaTime);
    void finishFadeOut();
    void release();
    void applyGain();

    MusicStreamInfo info;
    State state = Free;
    std::array<ALuint, bufferCount> buffers = {};
    ALuint source = 0;
    bool hasSource = false;
    OggVorbisFile file;
    ALenum format = AL_FORMAT_MONO16;
    ALsizei rate = 0;
    bool fromPack = false;
    float volume = 1.0f;
    FadeState fadeState = NoFade;
    float fadeTime = 0.0f;
    float fadeElapsed = 0.0f;
    // The fade's share of the volume, 0..1, and the share a fade-out started from.
    float level = 0.0f;
    float fadeOutFrom = 0.0f;
    float gain = 0.0f;
    MusicStreamInfo pendingInfo;
    bool hasPending = false;
    bool pendingFromPack = false;
    float pendingFade = 0.0f;
};
