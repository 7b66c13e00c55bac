#pragma once

#include <AL/alc.h>
#include <AL/alext.h>
#include <QElapsedTimer>

// The clock by which the music thread advances its streams. Where the audio device tells how
// much sound it has mixed (OpenAL Soft's device clock), that is the clock: a fade then moves
// with the music the device has played, so a busy machine that holds up the mixer does not run
// a fade ahead of the sound it is heard on. Without a device that tells it, a monotonic clock.
class MusicClock
{
public:
    // A clock on the device of the current OpenAL context, started now.
    MusicClock();

    // Whether the clock follows the device's mixing rather than the monotonic clock.
    bool followsDevice() const { return getInteger64 != nullptr; }
    // Seconds since the previous reading, or since the clock was made.
    double takeSeconds();

    // The clock's reading in seconds: the sound the device has mixed since it opened, or the
    // monotonic time since the clock was made.
    double seconds() { return double(nanoseconds()) / 1e9; }

private:
    qint64 nanoseconds();

    ALCdevice* device = nullptr;
    LPALCGETINTEGER64VSOFT getInteger64 = nullptr;
    QElapsedTimer monotonic;
    qint64 lastReading = 0;
};
