#pragma once

#include "engine/audio/MusicCommand.h"
#include "engine/audio/MusicStream.h"

#include <QThread>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// The worker thread that plays the music streams. The GUI thread posts commands, which return at
// once with the stream index they will use; each pass, the thread advances every stream by the
// time since the last pass (refilling buffers, stepping fades), carries out at most one command
// and waits 100 ms. The time is that of the sound the device has mixed (MusicClock), so that a
// fade keeps pace with the music however late a busy machine runs the thread or the mixer.
//
// One mutex guards the command list, the streams and the volume: the GUI thread reserves,
// cancels and sets the volume of streams under it, and the thread holds it while it carries out
// a command and while it updates the streams. Where OpenAL is called with it held, the mutex is
// taken before OpenALCall's lock. A standard mutex is used so that ThreadSanitizer sees every
// hand-over between the two threads.
class MusicThread : public QThread
{
public:
    // Makes streamCount free streams at volume 1.0; start() runs the thread.
    explicit MusicThread(int streamCount);
    // Ends the thread if it still runs, then releases every stream and drops the commands.
    ~MusicThread() override;

    // Queues a play on the first free stream, which becomes reserved: its index, or -1 when no
    // stream is free.
    int play(const MusicStreamInfo& info, bool fromPack, float fadeTime);
    // Queues a change of the music on a playing or paused stream i (the thread drops it for a
    // paused one) and returns i. A stream i still reserved is freed and its queued play
    // cancelled; then, as for a free stream or an index out of range, this is play().
    int change(int i, const MusicStreamInfo& info, bool fromPack, float fadeTime);
    // Queues a stop of stream i with a fade-out of fadeTime seconds; nothing for an index out
    // of range.
    void stop(int i, float fadeTime);
    // Queues a stop of every stream (a negative fadeTime counts as 0).
    void stopAll(float fadeTime);
    // Queue a pause or resume of stream i; nothing for an index out of range.
    void pause(int i);
    void resume(int i);
    // Queue a pause of every playing stream, or a resume of every paused one.
    void pauseAll();
    void resumeAll();
    // Ends the thread's loop at once, without carrying out the commands still queued; every
    // stream then stops at once.
    void quit();

    // Sets the music volume, 0..1, of the thread and every stream; the sound system clamps it
    // where it enters the engine.
    void setVolume(float volume);
    float getVolume();
    // Bytes of decoded sound held by the streams.
    int getMemoryUsage();
    // What stream i is doing; a free stream's status for an index out of range.
    MusicStream::Status getStreamStatus(int i);
    // The number of commands waiting.
    int getQueuedCommandCount();
    // Makes one pass of the thread's loop, as if secondsSinceLastPass had gone by since the last
    // one: for a thread that is not started, whose passes the caller then times.
    void runPass(float secondsSinceLastPass);

protected:
    void run() override;

private:
    // The stream of an index, or null out of range. The streams are made once, at
    // construction, so the lookup needs no lock; what it returns is used under the mutex.
    MusicStream* streamAt(int i) const;
    void post(MusicCommand::Type type, MusicStream* stream, float fadeTime = 0.0f);
    // Under the mutex: one pass of the loop.
    void pass(float deltaTime);
    void carryOut(const MusicCommand& command);
    void carryOutOnEvery(const MusicCommand& command);
    // Under the mutex: whether a play for the stream is still queued. A stop being carried out
    // leaves such a stream reserved: that play was posted after the stop, so the stop was
    // meant for what the stream did before, not for the music the caller asked for since.
    bool hasQueuedPlay(const MusicStream* stream) const;
    void updateStreams(float deltaTime);
    void stopEveryStream();
    void cancelPlay(MusicStream* stream);

    std::vector<std::unique_ptr<MusicStream>> streams;
    int streamCount;
    std::mutex mutex;
    std::condition_variable quitRequested;
    std::deque<MusicCommand> commands;
    bool quitting = false;
    float volume = 1.0f;
};
