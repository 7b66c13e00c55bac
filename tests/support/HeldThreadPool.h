#pragma once

#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>

#include <atomic>

// Keeps every thread of Qt's global thread pool busy with a task of its own, so that work
// handed to the pool meanwhile waits: code that hands work to the pool and waits for it cannot
// return before the tasks give up, after half a minute. A test makes one to see that code does
// its work on the calling thread alone (Qt's image conversions would otherwise use the pool).
class HeldThreadPool
{
public:
    // Returns once every thread of the pool runs one of the tasks.
    HeldThreadPool()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        for (int i = 0; i < threads; ++i)
            pool->start([this] { hold(); });
        QElapsedTimer clock;
        clock.start();
        while (started.load() < threads && clock.elapsed() < giveUpMs)
            QThread::msleep(1);
    }

    // Lets the threads go and waits for the tasks to end.
    ~HeldThreadPool()
    {
        released = true;
        QThreadPool::globalInstance()->waitForDone();
    }

    HeldThreadPool(const HeldThreadPool&) = delete;
    HeldThreadPool& operator=(const HeldThreadPool&) = delete;

    // True while every thread of the pool is held: no task has given up.
    bool holdsEveryThread() const
    {
        return started.load() == QThreadPool::globalInstance()->maxThreadCount()
               && gaveUp.load() == 0;
    }

private:
    static constexpr qint64 giveUpMs = 30000;

    void hold()
    {
        ++started;
        QElapsedTimer clock;
        clock.start();
        while (!released.load() && clock.elapsed() < giveUpMs)
            QThread::msleep(1);
        if (!released.load())
            ++gaveUp;
    }

    std::atomic<int> started{0};
    std::atomic<int> gaveUp{0};
    std::atomic<bool> released{false};
};
