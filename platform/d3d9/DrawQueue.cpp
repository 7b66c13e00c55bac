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
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        for (std::thread& worker : m_workers)
            worker.join();
    }

    // Runs job(thread) for every thread from 0 to threads - 1 and returns when all are done.
    void run(int threads, const std::function<void(int)>& job)
    {
        while (int(m_workers.size()) < threads - 1) {
            const int index = int(m_workers.size()) + 1;
            m_workers.emplace_back([this, index] { work(index); });
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job = &job;
            m_threads = threads;
            m_pending = threads - 1;
            ++m_generation;
        }
        m_wake.notify_all();
        job(0);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_pending == 0; });
        m_job = nullptr;
    }

private:
    // A worker runs the job once for every new generation that needs it. It starts from
    // generation 0, so one made for the current run cannot miss it.
    void work(int index)
    {
        unsigned seen = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
            if (m_quit)
                return;
            seen = m_generation;
            if (index >= m_threads)
                continue;
            const std::function<void(int)>* job = m_job;
            lock.unlock();
            (*job)(index);
            lock.lock();
            if (--m_pending == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<std::thread> m_workers;
    const std::function<void(int)>* m_job = nullptr;
    int m_threads = 0;
    int m_pending = 0;
    unsigned m_generation = 0;
    bool m_quit = false;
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
    if (m_states.empty() || !sameState(m_states.back(), state))
        m_states.push_back(state);
    return int(m_states.size()) - 1;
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
    m_commands.push_back(Command{Kind::Clear, -1, rect, colour, 0, rect.top(), rect.bottom()});
}

void DrawQueue::addRectangle(const RasterState& state, const QRect& clip, const RasterVertex v[4])
{
    m_commands.push_back(drawCommand(Kind::Rectangle, stateIndex(state), clip, int(m_vertices.size()), v, 4));
    m_vertices.insert(m_vertices.end(), v, v + 4);
}

void DrawQueue::addTriangle(const RasterState& state, const QRect& clip, const RasterVertex& a,
                            const RasterVertex& b, const RasterVertex& c)
{
    const RasterVertex v[3] = {a, b, c};
    m_commands.push_back(drawCommand(Kind::Triangle, stateIndex(state), clip, int(m_vertices.size()), v, 3));
    m_vertices.insert(m_vertices.end(), v, v + 3);
}

bool DrawQueue::reads(const std::uint32_t* texels) const
{
    return std::any_of(m_states.begin(), m_states.end(),
                       [texels](const RasterState& state) { return state.texels == texels; });
}

void DrawQueue::discard()
{
    m_commands.clear();
    m_states.clear();
    m_vertices.clear();
}

void DrawQueue::run(QImage* target)
{
    if (m_commands.empty())
        return;
    uchar* bits = target->bits();
    const qsizetype pitch = target->bytesPerLine();
    const int height = target->height();
    const QSize size = target->size();
    // More bands than threads, taken in turn, so a thread held up (on a busy machine) delays
    // little of the frame.
    const int bands = std::max(1, std::min(threadCount() * bandsPerThread, height / smallestBandHeight));
    const int threads = std::min(threadCount(), bands);
    while (int(m_rasterizers.size()) < threads)
        m_rasterizers.push_back(std::make_unique<SoftwareRasterizer>());
    std::atomic<int> nextBand{0};
    const std::function<void(int)> job = [&](int thread) {
        for (int band = nextBand++; band < bands; band = nextBand++)
            runBand(*m_rasterizers[std::size_t(thread)], band, bands, bits, pitch, size);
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
    for (const Command& command : m_commands) {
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
            rasterizer.setState(m_states[std::size_t(currentState)]);
        }
        const RasterVertex* v = m_vertices.data() + command.firstVertex;
        if (command.kind == Kind::Rectangle)
            rasterizer.drawRectangle(v);
        else
            rasterizer.drawTriangle(v[0], v[1], v[2]);
    }
}
