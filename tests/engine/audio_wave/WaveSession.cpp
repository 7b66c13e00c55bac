#include "WaveSession.h"

#include "engine/audio/SoundManager.h"
#include "support/MountedPack.h"
#include "support/OpenALOutput.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// The wave writer's output as useOpenALWaveFile configures it: mono 16-bit samples at 44.1 kHz.
constexpr double bytesPerSecond = 44100.0 * 2.0;
// How long the writer may fall behind the wall clock and catch up again before a recording
// stops showing the times the game played at. The file grows in blocks of about 46 ms.
constexpr double allowedStall = 0.15;
constexpr int attempts = 3;

// Watches the wave file grow while a session plays. The writer mixes in real time, and when a
// busy machine keeps it from running it later mixes what it owes at once, with the gains of
// that moment: a fade that went on meanwhile is then written as a jump. The largest stall is
// how far the file fell behind the wall clock beyond its smallest lag before.
class WriterWatch
{
public:
    explicit WriterWatch(const QString& path)
        : watcher([this, path] { watch(path); })
    {
    }

    ~WriterWatch() { stop(); }

    // Stops watching; the largest stall in seconds.
    double stop()
    {
        done = true;
        if (watcher.joinable())
            watcher.join();
        return largestStall;
    }

private:
    void watch(const QString& path)
    {
        QElapsedTimer clock;
        clock.start();
        double smallestLag = 0.0;
        bool writing = false;
        while (!done) {
            const double written = double(QFileInfo(path).size()) / bytesPerSecond;
            const double lag = double(clock.nsecsElapsed()) / 1e9 - written;
            if (written > 0.0) {
                smallestLag = writing ? std::min(smallestLag, lag) : lag;
                writing = true;
                largestStall = std::max(largestStall, lag - smallestLag);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::atomic<bool> done{false};
    double largestStall = 0.0;
    std::thread watcher;
};

// One session; the writer's largest stall goes to stall.
WaveRecording recordOnce(const QString& wave, const QString& pack,
                         const std::function<void()>& play, double* stall)
{
    MountedPack mount(pack);
    EXPECT_TRUE(mount.isMounted());
    SoundManager::init(false, 10, 2, true);
    EXPECT_TRUE(SoundManager::isInitialised()) << "the wave writer did not open";
    WriterWatch watch(wave);
    SoundManager::loadSoundInfos("xml/sounds.xml");
    play();
    *stall = watch.stop();
    SoundManager::shutdown();
    return WaveRecording(wave);
}

} // namespace

WaveRecording recordSession(const QString& pack, const std::function<void()>& play)
{
    const QString wave = useOpenALWaveFile();
    for (int attempt = 1;; ++attempt) {
        double stall = 0.0;
        WaveRecording recording = recordOnce(wave, pack, play, &stall);
        if (stall <= allowedStall || attempt == attempts)
            return recording;
        std::printf("the wave writer fell %.2f s behind the clock; recording again\n", stall);
    }
}
