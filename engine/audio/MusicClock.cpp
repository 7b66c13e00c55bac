/*
 * Reads the OpenAL device clock where the device of the context current at construction offers it,
 * otherwise a monotonic timer, and hands out the time between successive readings.
 */
#include "engine/audio/MusicClock.h"

MusicClock::MusicClock()
{
    ALCcontext* context = alcGetCurrentContext();
    device = context ? alcGetContextsDevice(context) : nullptr;
    if (device && alcIsExtensionPresent(device, "ALC_SOFT_device_clock") == ALC_TRUE)
        getInteger64 = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
            alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    monotonic.start();
    lastReading = nanoseconds();
}

double MusicClock::takeSeconds()
{
    const qint64 now = nanoseconds();
    const qint64 elapsed = now - lastReading;
    lastReading = now;
    // A clock that stood still or went back gives 0, never a negative step.
    return elapsed > 0 ? double(elapsed) / 1e9 : 0.0;
}

qint64 MusicClock::nanoseconds()
{
    if (!getInteger64)
        return monotonic.nsecsElapsed();
    ALCint64SOFT clock = 0;
    getInteger64(device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return qint64(clock);
}
