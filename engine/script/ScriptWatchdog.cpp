#include "engine/script/ScriptWatchdog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QScriptEngine>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

constexpr qint64 NanosecondsPerMs = 1000000;

} // namespace

int ScriptWatchdog::runningCalls = 0;
qint64 ScriptWatchdog::frameTime = 0;
quint64 ScriptWatchdog::frameNumber = 0;

ScriptWatchdog::ScriptWatchdog(QScriptEngine* engine, int timeLimitMs)
    : engine(engine)
    , timeLimit(timeLimitMs)
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &ScriptWatchdog::dispatcherWoke);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &ScriptWatchdog::dispatcherWaits);
    }
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

// A watchdog deleted inside its own guarded call (a script deleted by its handler) no longer
// keeps the other watchdogs' frames open. A script deleted runs no more: its time leaves the
// frame's sum, as a given-up script's does.
ScriptWatchdog::~ScriptWatchdog()
{
    if (depth > 0)
        --runningCalls;
    if (ownFrame == frameNumber)
        frameTime -= ownFrameTime;
}

void ScriptWatchdog::arm()
{
    if (depth++ > 0)
        return;
    insideOtherCall = runningCalls > 0;
    ++runningCalls;
    aborted = false;
    callStart = now();
    drainAccount();
    if (ownFrame != frameNumber) {
        ownFrame = frameNumber;
        ownFrameTime = 0;
    }
    carried = frameTime;
    engine->setProcessEventsInterval(CheckInterval);
}

bool ScriptWatchdog::disarm()
{
    if (depth == 0 || --depth > 0)
        return aborted;
    --runningCalls;
    engine->setProcessEventsInterval(-1);
    const qint64 elapsed = now() - callStart;
    const bool past = aborted || isPastAllowance(elapsed);
    if (past)
        bound = boundPassed(elapsed);
    countCall(elapsed, past);
    if (aborted) {
        // A function call leaves the engine's abort request standing, which would end the
        // next loop of any later call at once; an evaluation clears it.
        engine->evaluate(QString());
        engine->clearExceptions();
    }
    return past;
}

bool ScriptWatchdog::isArmed() const
{
    return depth > 0;
}

void ScriptWatchdog::updateBegins()
{
    if (updateFrame == frameNumber)
        endFrameOutsideCalls();
    updateFrame = frameNumber;
}

bool ScriptWatchdog::wasAborted() const
{
    return aborted;
}

ScriptWatchdog::Bound ScriptWatchdog::passedBound() const
{
    return bound;
}

int ScriptWatchdog::getTimeLimit() const
{
    return timeLimit;
}

void ScriptWatchdog::setTimeLimit(int milliseconds)
{
    timeLimit = milliseconds;
}

qint64 ScriptWatchdog::getReserve() const
{
    return qint64(timeLimit) * ReserveLimits;
}

bool ScriptWatchdog::eventFilter(QObject* watched, QEvent* event)
{
    if (depth > 0 && event->type() == QEvent::Timer)
        return true;
    return QObject::eventFilter(watched, event);
}

void ScriptWatchdog::dispatcherWoke()
{
    endFrameOutsideCalls();
    if (depth == 0 || aborted || !isPastAllowance(now() - callStart))
        return;
    aborted = true;
    engine->abortEvaluation();
}

void ScriptWatchdog::dispatcherWaits()
{
    endFrameOutsideCalls();
}

// The coarse clock advances by the kernel's tick (4 ms here) and costs a fifth of the fine one
// to read, which every guarded call does twice. A call's time is off by less than a tick, in
// either direction and without bias, so the sums of many short calls come out right.
qint64 ScriptWatchdog::now()
{
#ifdef CLOCK_MONOTONIC_COARSE
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
#else
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
#endif
}

// An account that is empty, as it is while a script's calls are short, has nothing to drain.
void ScriptWatchdog::drainAccount()
{
    if (account > 0)
        account = std::max<qint64>(0, account - (callStart - accountTime) / ShareDivisor);
    accountTime = callStart;
}

// The account grows by the call's time less what drains meanwhile.
bool ScriptWatchdog::isPastAllowance(qint64 elapsed) const
{
    return carried + elapsed > timeLimit * NanosecondsPerMs
           || account + elapsed - elapsed / ShareDivisor > getReserve() * NanosecondsPerMs;
}

ScriptWatchdog::Bound ScriptWatchdog::boundPassed(qint64 elapsed) const
{
    const qint64 limit = timeLimit * NanosecondsPerMs;
    if (elapsed > limit)
        return Bound::Call;
    if (carried + elapsed > limit)
        return Bound::Frame;
    return Bound::Share;
}

void ScriptWatchdog::countCall(qint64 elapsed, bool past)
{
    account += elapsed - elapsed / ShareDivisor;
    accountTime = callStart + elapsed;
    if (!insideOtherCall) {
        frameTime += elapsed;
        ownFrameTime += elapsed;
    }
    if (past) {
        frameTime -= ownFrameTime;
        ownFrameTime = 0;
        account = 0;
    }
}

// The engines pause for their checks through the same dispatcher: a pause inside another
// script's call is no end of the frame.
void ScriptWatchdog::endFrameOutsideCalls()
{
    if (runningCalls > 0)
        return;
    frameTime = 0;
    ++frameNumber;
}
