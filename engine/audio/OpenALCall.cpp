#include "engine/audio/OpenALCall.h"

#include <AL/alc.h>

namespace {

// More errors than OpenAL can hold at once: a drain that reads this many stops.
constexpr int maxErrorReads = 64;

// Reads errors until none is left; true when there was one. OpenAL reports
// AL_INVALID_OPERATION on every read without a context, so the caller checks for one first.
bool clearErrorState()
{
    bool pending = false;
    for (int i = 0; i < maxErrorReads && alGetError() != AL_NO_ERROR; ++i)
        pending = true;
    return pending;
}

} // namespace

bool OpenALCall::strayError = false;

QMutex& OpenALCall::mutex()
{
    static QMutex lock;
    return lock;
}

bool OpenALCall::takeStrayErrors()
{
    if (!alcGetCurrentContext())
        return false;
    if (clearErrorState())
        strayError = true;
    return true;
}

bool OpenALCall::drainErrors()
{
    QMutexLocker locker(&mutex());
    if (!alcGetCurrentContext())
        return false;
    const bool pending = clearErrorState() || strayError;
    strayError = false;
    return pending;
}
