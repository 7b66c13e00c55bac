#pragma once

#include <QtGlobal>

// Measures the time between frames in whole milliseconds on a monotonic clock: it never jumps
// with changes of the wall clock and never wraps. The part of a millisecond that a reading
// leaves over is carried into the next one, so the readings of a run add up to its length
// however short each frame is.
class FrameClock
{
public:
    // A source of monotonic time in nanoseconds.
    using TimeSource = qint64 (*)();

    // A clock that has not been started; the first reading starts it and reads 0.
    FrameClock();

    // Starts counting from now; any time carried so far is dropped.
    void start();

    // Whether start has been called.
    bool isStarted() const;

    // The whole milliseconds since the last reading (or since start), keeping the fraction of a
    // millisecond for the next reading. Starts the clock, reading 0, when it was not started.
    int takeMilliseconds();

    // Replaces the monotonic clock of every frame clock, for tests that step time by hand;
    // null restores the monotonic clock.
    static void setTimeSource(TimeSource source);

private:
    static qint64 now();

    qint64 lastReading = 0;
    bool started = false;

    static TimeSource timeSource;
};
