#pragma once

#include <AL/al.h>
#include <QMutex>
#include <QMutexLocker>

// Serialises the process's OpenAL calls and pairs each with its own error read.
//
// OpenAL keeps one error state per context, shared by every thread and every call, so a read
// of it after a call can pick up the error of another call. Every call of the audio code goes
// through run(), which, under one process-wide lock, first takes any error left by code that
// did not go through here (noting it for drainErrors), then makes the call and reads the error
// the call itself raised. The music thread takes the same lock; where it also holds its own
// mutex, that mutex is taken first and this lock second, so the two cannot deadlock.
class OpenALCall
{
public:
    // Makes the call under the lock; true when it raised no OpenAL error. Without a current
    // context the call is made and counts as failed.
    template <typename Call>
    static bool run(Call call)
    {
        QMutexLocker locker(&mutex());
        const bool hasContext = takeStrayErrors();
        call();
        return hasContext && alGetError() == AL_NO_ERROR;
    }

    // Reads the error state until it is clear; true when an error was pending or a stray one
    // was taken by run() since the last drain. False without a current context.
    static bool drainErrors();

    // The process-wide lock of OpenAL calls (not recursive).
    static QMutex& mutex();

private:
    // With the lock held: moves any pending error into the stray flag; false without a
    // current context (whose error state OpenAL cannot clear).
    static bool takeStrayErrors();

    // Set when run() found an error it did not raise; guarded by the lock.
    static bool strayError;
};
