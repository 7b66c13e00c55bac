/*
 * Turns a monotonic nanosecond count into whole milliseconds for each call. lastReading marks the
 * time already handed out rather than the moment of the last call, so a remainder stays in the
 * next difference.
 */
#include "engine/core/FrameClock.h"

#include <QElapsedTimer>

#include <limits>

namespace {

constexpr qint64 nanosecondsPerMillisecond = 1000000;

// One process-wide monotonic timer, started on first use.
qint64 monotonicNanoseconds()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.nsecsElapsed();
}

} // namespace

FrameClock::TimeSource FrameClock::timeSource = nullptr;

FrameClock::FrameClock() = default;

void FrameClock::start()
{
    lastReading = now();
    started = true;
}

bool FrameClock::isStarted() const
{
    return started;
}

int FrameClock::takeMilliseconds()
{
    if (!started) {
        start();
        return 0;
    }
    const qint64 elapsed = now() - lastReading;
    if (elapsed <= 0)
        return 0;
    const qint64 milliseconds =
        qMin<qint64>(elapsed / nanosecondsPerMillisecond, std::numeric_limits<int>::max());
    // With readings 1,600,000 and 3,200,000 ns after the start, the first returns 1 and moves this
    // to 1,000,000; the second sees 2,200,000 and returns 2.
    lastReading += milliseconds * nanosecondsPerMillisecond;
    return int(milliseconds);
}

void FrameClock::setTimeSource(TimeSource source)
{
    timeSource = source;
}

qint64 FrameClock::now()
{
    return timeSource ? timeSource() : monotonicNanoseconds();
}
