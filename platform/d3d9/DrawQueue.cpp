#include "platform/d3d9/DrawQueue.h"

#include <QImage>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

constexpr int largestThreadCount = 8;
constexpr int smallestBandHeight = 16;
constexpr int bandsPerThread = 4;

int defaultThreadCount()
{
    const int processors = int(std::thread::hardware_concurrency());
    return std::clamp(processors, 1, largestThreadCount);
}

int& configuredThreadCount()
{
    static int count = defaultThreadCount();
    return count;
}

// Worker threads that run a job once on each of them; the calling thread is thread 0.
class WorkerPool
{
public:
    static WorkerPool& instance()
    {
        static WorkerPool pool;
        return pool;
    }

    ~WorkerPool()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            quit = true;
        }
        wake.notify_all();
        for (std::thread& worker : workers)
            worker.join();
    }

    // Runs task(thread) for every thread from 0 to count - 1 and returns when all are done.
    void run(int count, const std::function<void(int)>& task)
    {
        while (int(workers.size()) < count - 1) {
            const int index = int(workers.size()) + 1;
            workers.emplace_back([this, index] { work(index); });
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            job = &task;
            threads = count;
            pending = count - 1;
            ++generation;
        }
        wake.notify_all();
        task(0);
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, [this] { return pending == 0; });
        job = nullptr;
    }

private:
    // A worker runs the job once for every new generation that needs it. It starts from
    // generation 0, so one made for the current run cannot miss it.
    void work(int index)
    {
        unsigned seen = 0;
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quit || generation != seen; });
            if (quit)
                return;
            seen = generation;
            if (index >= threads)
                continue;
            const std::function<void(int)>* task = job;
            lock.unlock();
            (*task)(index);
            lock.lock();
            if (--pending == 0)
                done.notify_one();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::vector<std::thread> workers;
    const std::function<void(int)>* job = nullptr;
    int threads = 0;
    int pending = 0;
    unsigned generation = 0;
    bool quit = false;
};

bool sameState(const RasterState& a, const RasterState& b)
{
    return a.texels == b.texels && a.textureWidth == b.textureWidth
           && a.textureHeight == b.textureHeight && a.textureHasAlpha == b.textureHasAlpha
           && a.minFilter == b.minFilter && a.magFilter == b.magFilter && a.addressU == b.addressU
           && a.addressV == b.addressV && a.colourOp == b.colourOp && a.colourArg1 == b.colourArg1
           && a.colourArg2 == b.colourArg2 && a.alphaOp == b.alphaOp && a.alphaArg1 == b.alphaArg1
           && a.alphaArg2 == b.alphaArg2 && a.textureFactor == b.textureFactor
           && a.blendEnabled == b.blendEnabled && a.sourceBlend == b.sourceBlend
           && a.destBlend == b.destBlend && a.blendOp == b.blendOp && a.flatShading == b.flatShading;
}

} // namespace

DrawQueue::DrawQueue() = default;
DrawQueue::~DrawQueue() = default;

void DrawQueue::setThreadCount(int count)
{
    configuredThreadCount() = count > 0 ? std::min(count, largestThreadCount) : defaultThreadCount();
}

int DrawQueue::threadCount()
{
    return configuredThreadCount();
}

int DrawQueue::stateIndex(const RasterState& state)
{
    if (states.empty() || !sameState(states.back(), state))
        states.push_back(state);
    return int(states.size()) - 1;
}

DrawQueue::Command DrawQueue::drawCommand(Kind kind, int state, const QRect& clip,
                                          int firstVertex, const RasterVertex* v, int count)
{
    double top = v[0].y;
    double bottom = v[0].y;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, v[i].y);
        bottom = std::max(bottom, v[i].y);
    }
    // A row or more of margin, and the clip, keep the bounds conservative. Rows beyond the
    // clip are held one row outside it, which every band skips alike, before they become ints.
    const int firstRow = top > clip.top()
                             ? int(std::min(std::floor(top) - 1, clip.bottom() + 1.0))
                             : clip.top();
    const int lastRow = bottom < clip.bottom()
                            ? int(std::max(std::ceil(bottom) + 1, clip.top() - 1.0))
                            : clip.bottom();
    return Command{kind, state, clip, 0, firstVertex, firstRow, lastRow};
}

void DrawQueue::addClear(const QRect& rect, D3DCOLOR colour)
{
    commands.push_back(Command{Kind::Clear, -1, rect, colour, 0, rect.top(), rect.bottom()});
}

void DrawQueue::addRectangle(const RasterState& state, const QRect& clip, const RasterVertex v[4])
{
    commands.push_back(drawCommand(Kind::Rectangle, stateIndex(state), clip, int(vertices.size()), v, 4));
    vertices.insert(vertices.end(), v, v + 4);
}

void DrawQueue::addTriangle(const RasterState& state, const QRect& clip, const RasterVertex& a,
                            const RasterVertex& b, const RasterVertex& c)
{
    const RasterVertex v[3] = {a, b, c};
    commands.push_back(drawCommand(Kind::Triangle, stateIndex(state), clip, int(vertices.size()), v, 3));
    vertices.insert(vertices.end(), v, v + 3);
}

bool DrawQueue::reads(const std::uint32_t* texels) const
{
    return std::any_of(states.begin(), states.end(),
                       [texels](const RasterState& state) { return state.texels == texels; });
}

void DrawQueue::discard()
{
    commands.clear();
    states.clear();
    vertices.clear();
}

void DrawQueue::run(QImage* target)
{
    if (commands.empty())
        return;
    uchar* bits = target->bits();
    const qsizetype pitch = target->bytesPerLine();
    const int height = target->height();
    const QSize size = target->size();
    // More bands than threads, taken in turn, so a thread held up (on a busy machine) delays
    // little of the frame.
    const int bands = std::max(1, std::min(threadCount() * bandsPerThread, height / smallestBandHeight));
    const int threads = std::min(threadCount(), bands);
    while (int(rasterizers.size()) < threads)
        rasterizers.push_back(std::make_unique<SoftwareRasterizer>());
    std::atomic<int> nextBand{0};
    const std::function<void(int)> job = [&](int thread) {
        for (int band = nextBand++; band < bands; band = nextBand++)
            runBand(*rasterizers[std::size_t(thread)], band, bands, bits, pitch, size);
    };
    if (threads == 1)
        job(0);
    else
        WorkerPool::instance().run(threads, job);
    discard();
}

void DrawQueue::runBand(SoftwareRasterizer& rasterizer, int band, int bands, uchar* bits,
                        qsizetype pitch, const QSize& size)
{
    const int top = size.height() * band / bands;
    const int bottom = size.height() * (band + 1) / bands;
    const QRect bandRect(0, top, size.width(), bottom - top);
    int currentState = -1;
    QRect currentClip;
    for (const Command& command : commands) {
        if (command.bottom < top || command.top >= bottom)
            continue;
        if (command.clip != currentClip) {
            currentClip = command.clip;
            rasterizer.setTarget(bits, pitch, currentClip.intersected(bandRect));
        }
        if (command.kind == Kind::Clear) {
            rasterizer.fill(command.clip, command.colour);
            continue;
        }
        if (command.state != currentState) {
            currentState = command.state;
            rasterizer.setState(states[std::size_t(currentState)]);
        }
        const RasterVertex* v = vertices.data() + command.firstVertex;
        if (command.kind == Kind::Rectangle)
            rasterizer.drawRectangle(v);
        else
            rasterizer.drawTriangle(v[0], v[1], v[2]);
    }
}
