#pragma once

#include <ctime>

// The processor time the calling thread has used since start, in milliseconds. A test that
// bounds how long the code runs measures this rather than the wall clock: a busy machine
// stretches the wall clock, not the work the thread does.
class ThreadCpuClock
{
public:
    ThreadCpuClock() { restart(); }

    // Starts counting from now.
    void restart() { startMs = nowMs(); }

    // Milliseconds of the thread's processor time since the last restart.
    double elapsed() const { return nowMs() - startMs; }

private:
    static double nowMs()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) * 1000.0 + double(time.tv_nsec) / 1.0e6;
    }

    double startMs = 0;
};
