#pragma once

#include <AL/al.h>
#include <QObject>

class OpenALSoundSystem;
class SoundBuffer;
class SoundEffectInfo;

// One member of the effect pool: an OpenAL source that plays decoded effect buffers.
//
// States: stopped, playing and paused. Every change into stopped emits stopped(). A source that
// OpenAL could not create stays in the pool as an invalid member whose play always fails.
class OpenALSoundEffect : public QObject
{
    Q_OBJECT

public:
    enum State
    {
        Stopped = 0,
        Playing = 1,
        Paused = 2
    };

    // Creates the source at full gain, at the listener's position and at rest.
    explicit OpenALSoundEffect(OpenALSoundSystem* system);
    // Stops a playing or paused effect (emitting stopped) and deletes the source.
    ~OpenALSoundEffect() override;

    // Plays the effect's buffer, stopping what this source played before. A pitch of exactly 0
    // means 1 plus a random offset from the effect's frequency range; a pitch that is then not a
    // finite number above 0 plays at 1. False when the source is invalid, info is null, the
    // effect's file has no buffer (its cache is not loaded) or OpenAL refuses a step.
    bool play(SoundEffectInfo* info, float pitch);
    // Stops a playing or paused effect, frees the buffer and emits stopped.
    void stop();
    // Pauses a playing effect.
    void pause();
    // Resumes a paused effect.
    void resume();
    // Notices the natural end of a playing effect: stopped, with the buffer freed and stopped
    // emitted.
    void poll();
    // Lets go of the buffer the source holds: a playing or paused effect stops (emitting
    // stopped), a stopped source that still holds one (after a failed play) drops it silently.
    void releaseBuffer();
    // Sets the source's gain: not a number gives 1.0, the rest is clamped to 0..1.
    void setGain(float gain);

    State getState() const { return state; }
    // The effect last started on this source, or null.
    SoundEffectInfo* getInfo() const { return info; }
    // The buffer the source holds, or null when it holds none.
    SoundBuffer* getBuffer() const { return buffer; }
    float getGain() const { return gain; }
    bool isValid() const { return valid; }
    ALuint getSource() const { return source; }

signals:
    // The source went from playing or paused to stopped.
    void stopped(OpenALSoundEffect* effect);

private:
    // The pitch to play at: see play().
    float playPitch(float pitch) const;
    // Detaches the buffer and marks the source stopped, then emits stopped.
    void finish();

    OpenALSoundSystem* system;
    SoundEffectInfo* info = nullptr;
    State state = Stopped;
    bool valid = false;
    ALuint source = 0;
    float gain = 1.0f;
    SoundBuffer* buffer = nullptr;
};
