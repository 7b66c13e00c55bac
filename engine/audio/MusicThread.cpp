/*
 * Takes requests on the calling thread as commands in a first-in, first-out list and carries them
 * out, in that order, on the thread that runs run(). A play reserves its stream at once, so its
 * index can be returned before any file is opened. Since time passes between posting and carrying
 * out, carryOut() looks at the stream's state again and drops a play, change, pause or resume that
 * no longer fits. The mutex is held through a whole pass and let go during the wait between
 * passes, so a caller can be held up while a pass opens or decodes a file.
 */
#include "engine/audio/MusicThread.h"

#include "engine/audio/MusicClock.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>

namespace {

// The wait between two passes of the thread.
constexpr std::chrono::milliseconds passInterval(100);

} // namespace

MusicThread::MusicThread(int streamCount)
    : streamCount(qMax(0, streamCount))
{
    // The member is named through this-> because the parameter of the same name is not clamped:
    // with -3 passed, the parameter would become a huge size_t here, while the member is 0.
    streams.reserve(size_t(this->streamCount));
    for (int i = 0; i < this->streamCount; ++i)
        streams.push_back(std::make_unique<MusicStream>());
}

MusicThread::~MusicThread()
{
    // The loop must have ended before the members it uses are destroyed. For a thread that was
    // never started wait() returns at once, and the stops below release what runPass() may have
    // set playing.
    quit();
    wait();
    std::lock_guard<std::mutex> lock(mutex);
    stopEveryStream();
    commands.clear();
}

MusicStream* MusicThread::streamAt(int i) const
{
    // The range is tested on the signed value first, as -1 cast to size_t would be a huge index.
    return i >= 0 && i < streamCount ? streams[size_t(i)].get() : nullptr;
}

int MusicThread::play(const MusicStreamInfo& info, bool fromPack, float fadeTime)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (int i = 0; i < streamCount; ++i) {
        MusicStream* stream = streams[size_t(i)].get();
        if (stream->getState() == MusicStream::Free) {
            // Queued and reserved under one lock, so a second play() made before the next pass
            // passes over this stream. With stream 0 playing, 1 reserved and 2 free, the first
            // call returns 2 and the next looks beyond it.
            commands.push_back(MusicCommand{info, stream, MusicCommand::Play, fadeTime, fromPack});
            stream->reserve();
            return i;
        }
    }
    return -1;
}

int MusicThread::change(int i, const MusicStreamInfo& info, bool fromPack, float fadeTime)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        MusicStream* stream = streamAt(i);
        if (stream && stream->getState() == MusicStream::Reserved)
            cancelPlay(stream);
        // A stream whose play was just cancelled is free by now, so it fails this test and goes on
        // to play() below.
        if (stream && stream->getState() != MusicStream::Free) {
            commands.push_back(
                MusicCommand{info, stream, MusicCommand::Change, fadeTime, fromPack});
            return i;
        }
    }
    // The block above has let go of the mutex because play() locks it itself and a std::mutex is
    // not recursive. play() takes the lowest free stream, so the index returned can differ from i:
    // with i = 2 cancelled and stream 0 free, it is 0.
    return play(info, fromPack, fadeTime);
}

// Call with the mutex held.
void MusicThread::cancelPlay(MusicStream* stream)
{
    stream->stop(0.0f);
    // Left in the list, the old play could find the stream reserved again by a later play() and
    // start the cancelled music. Other commands for the stream stay queued.
    commands.erase(std::remove_if(commands.begin(), commands.end(),
                                  [stream](const MusicCommand& command) {
                                      return command.stream == stream
                                             && command.type == MusicCommand::Play;
                                  }),
                   commands.end());
}

void MusicThread::post(MusicCommand::Type type, MusicStream* stream, float fadeTime)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The empty description only fills the field: the command types posted through here never read
    // it. The stream is null for those that go to every stream.
    commands.push_back(MusicCommand{MusicStreamInfo(QString(), QString(), false), stream, type,
                                    fadeTime, false});
}

void MusicThread::stop(int i, float fadeTime)
{
    if (MusicStream* stream = streamAt(i))
        post(MusicCommand::Stop, stream, fadeTime);
}

void MusicThread::stopAll(float fadeTime)
{
    post(MusicCommand::StopAll, nullptr, qMax(0.0f, fadeTime));
}

void MusicThread::pause(int i)
{
    if (MusicStream* stream = streamAt(i))
        post(MusicCommand::Pause, stream);
}

void MusicThread::resume(int i)
{
    if (MusicStream* stream = streamAt(i))
        post(MusicCommand::Resume, stream);
}

void MusicThread::pauseAll()
{
    post(MusicCommand::PauseAll, nullptr);
}

void MusicThread::resumeAll()
{
    post(MusicCommand::ResumeAll, nullptr);
}

void MusicThread::quit()
{
    {
        // Set under the mutex so that run() cannot test the flag, find it false and then begin its
        // wait after the notification has gone by, which would delay the end by up to a full
        // interval.
        std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
    }
    quitRequested.notify_all();
}

void MusicThread::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(mutex);
    this->volume = volume;
    for (const auto& stream : streams)
        stream->setVolume(this->volume);
}

float MusicThread::getVolume()
{
    std::lock_guard<std::mutex> lock(mutex);
    return volume;
}

int MusicThread::getMemoryUsage()
{
    std::lock_guard<std::mutex> lock(mutex);
    int bytes = 0;
    for (const auto& stream : streams)
        bytes += stream->getMemoryUsage();
    return bytes;
}

MusicStream::Status MusicThread::getStreamStatus(int i)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (MusicStream* stream = streamAt(i))
        return stream->getStatus();
    return MusicStream().getStatus();
}

int MusicThread::getQueuedCommandCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return int(commands.size());
}

void MusicThread::run()
{
    MusicClock clock;
    std::unique_lock<std::mutex> lock(mutex);
    while (!quitting) {
        pass(float(clock.takeSeconds()));
        // Waiting releases the mutex, which gives other threads their turn. The predicate ends the
        // wait early on quitting, does not wait at all when the flag is already set, and ignores
        // spurious wake-ups.
        quitRequested.wait_for(lock, passInterval, [this] { return quitting; });
    }
    // The wait returns with the mutex locked again, so the streams are still guarded here.
    stopEveryStream();
    commands.clear();
}

void MusicThread::runPass(float secondsSinceLastPass)
{
    std::lock_guard<std::mutex> lock(mutex);
    pass(secondsSinceLastPass);
}

void MusicThread::pass(float deltaTime)
{
    // The time since the last pass went by before this pass's command: the streams advance by
    // it first, so that a fade the command starts counts from the command on.
    if (deltaTime > 0.0f)
        updateStreams(deltaTime);
    // At most one command a pass, so a burst is spread out: of three commands posted together, the
    // third is carried out two passes after the first, at least 200 ms later unless the loop is
    // ended.
    if (!commands.empty()) {
        // A copy, since pop_front() destroys the element. It leaves the list before it is carried
        // out, so hasQueuedPlay() finds only plays posted later.
        const MusicCommand command = commands.front();
        commands.pop_front();
        carryOut(command);
    }
}

void MusicThread::carryOut(const MusicCommand& command)
{
    MusicStream* stream = command.stream;
    switch (command.type) {
    case MusicCommand::Play:
        if (stream && stream->getState() == MusicStream::Reserved)
            stream->play(command.info, command.fromPack, command.fadeTime);
        break;
    case MusicCommand::Stop:
        if (stream && !hasQueuedPlay(stream))
            stream->stop(command.fadeTime);
        break;
    case MusicCommand::Change:
        if (stream && stream->getState() == MusicStream::Playing)
            stream->change(command.info, command.fromPack, command.fadeTime);
        break;
    case MusicCommand::Pause:
        if (stream && stream->getState() == MusicStream::Playing)
            stream->pause();
        break;
    case MusicCommand::Resume:
        if (stream && stream->getState() == MusicStream::Paused)
            stream->resume();
        break;
    case MusicCommand::Quit:
        quitting = true;
        break;
    case MusicCommand::StopAll:
    case MusicCommand::PauseAll:
    case MusicCommand::ResumeAll:
        carryOutOnEvery(command);
        break;
    }
}

void MusicThread::carryOutOnEvery(const MusicCommand& command)
{
    for (const auto& stream : streams) {
        if (command.type == MusicCommand::StopAll) {
            // After a play on stream 0, stopAll() and a play on stream 1, the stop reaches stream
            // 0 but passes over stream 1, whose play is still waiting in the list.
            if (!hasQueuedPlay(stream.get()))
                stream->stop(command.fadeTime);
        } else if (command.type == MusicCommand::PauseAll) {
            stream->pause();
        } else {
            stream->resume();
        }
    }
}

bool MusicThread::hasQueuedPlay(const MusicStream* stream) const
{
    return std::any_of(commands.begin(), commands.end(), [stream](const MusicCommand& command) {
        return command.stream == stream && command.type == MusicCommand::Play;
    });
}

void MusicThread::updateStreams(float deltaTime)
{
    for (const auto& stream : streams)
        stream->update(deltaTime);
}

void MusicThread::stopEveryStream()
{
    for (const auto& stream : streams)
        stream->stop(0.0f);
}
