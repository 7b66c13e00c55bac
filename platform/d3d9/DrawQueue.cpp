#include "platform/d3d9/DrawQueue.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

constexpr int largestThreadCount = 8;
constexpr int smallestBandHeight = 16;
constexpr int bandsPerThread = 4;
// The bytes of target pixels in a band that one thread draws alone: few enough to stay in its
// core's cache while every command that reaches the band is drawn, so layers drawn over one
// another read and write the target there rather than in memory.
constexpr qsizetype oneThreadBandBytes = 512 * 1024;
// Commands of a batch: workers start on a frame when its first batch is full. The first
// batches are small, so the workers start soon after the frame does; later ones are larger,
// so handing them over costs little.
constexpr std::size_t firstBatchSize = 32;
constexpr std::size_t batchSize = 256;
// The states of a batch that a new draw's state is compared with before it is added.
constexpr int statesLookedBack = 8;
// How long a thread out of work looks for more before it sleeps.
constexpr std::chrono::microseconds spinTime(200);

// Tells the processor that this thread waits in a loop, which frees resources for the thread
// that shares its core.
inline void pauseProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The processors this process may run on: a process confined to fewer cores (taskset, a
// container's CPU set) draws with as many threads as it has cores, not as the machine has.
int availableProcessors()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
#endif
    return int(std::thread::hardware_concurrency());
}

int defaultThreadCount()
{
    return std::clamp(availableProcessors(), 1, largestThreadCount);
}

int& configuredThreadCount()
{
    static int count = defaultThreadCount();
    return count;
}

bool sameFields(const RasterState& a, const RasterState& b)
{
    return a.texels == b.texels && a.textureWidth == b.textureWidth
           && a.textureHeight == b.textureHeight && a.textureHasAlpha == b.textureHasAlpha
           && a.textureOpaque == b.textureOpaque
           && a.minFilter == b.minFilter && a.magFilter == b.magFilter && a.addressU == b.addressU
           && a.addressV == b.addressV && a.colourOp == b.colourOp && a.colourArg1 == b.colourArg1
           && a.colourArg2 == b.colourArg2 && a.alphaOp == b.alphaOp && a.alphaArg1 == b.alphaArg1
           && a.alphaArg2 == b.alphaArg2 && a.textureFactor == b.textureFactor
           && a.blendEnabled == b.blendEnabled && a.sourceBlend == b.sourceBlend
           && a.destBlend == b.destBlend && a.blendOp == b.blendOp && a.flatShading == b.flatShading;
}

// States compared as bytes first, which takes a few vector instructions: a state and its
// copies have the same bytes, their padding included. Equal fields with other padding are
// still the same state.
bool sameState(const RasterState& a, const RasterState& b)
{
    return std::memcmp(&a, &b, sizeof(RasterState)) == 0 || sameFields(a, b);
}

} // namespace

DrawQueue::DrawQueue(QImage* target) : target(target)
{
}

DrawQueue::DrawingThread::DrawingThread()
{
    // Room from the start for the batches of a long frame and the commands of a batch, so
    // drawing seldom has to grow them.
    batches.reserve(64);
    commands.reserve(1024);
}

DrawQueue::~DrawQueue()
{
    discard();
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
        changed();
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void DrawQueue::setThreadCount(int count)
{
    configuredThreadCount() = count > 0 ? std::min(count, largestThreadCount) : defaultThreadCount();
}

int DrawQueue::threadCount()
{
    return configuredThreadCount();
}

void DrawQueue::limitThreads(int count)
{
    threadLimit = std::max(count, 0);
}

void DrawQueue::openFrame()
{
    Frame& frame = recordingFrame();
    frame.bits = target->bits();
    frame.pitch = target->bytesPerLine();
    frame.size = target->size();
    const int height = frame.size.height();
    const int drawing = threadLimit > 0 ? std::min(threadLimit, threadCount()) : threadCount();
    // More bands than threads, taken in turn, so a thread held up (on a busy machine) delays
    // little of the frame; one thread alone draws bands that its cache holds.
    const int wanted = drawing == 1 ? int(qsizetype(height) * frame.pitch / oneThreadBandBytes)
                                    : drawing * bandsPerThread;
    const int bandCount = std::max(1, std::min(wanted, height / smallestBandHeight));
    const int threads = std::min(drawing, bandCount);
    // Both frames are drawn by the same threads, and each into pixels of its own.
    if (backgroundFrame >= 0
        && (frames[backgroundFrame].threads != threads || frames[backgroundFrame].bits == frame.bits))
        finishBackground();
    startWorkers(threads - 1);
    std::lock_guard<std::mutex> lock(mutex);
    frame.threads = threads; // workers look at every frame's
    while (int(drawingThreads.size()) < threads)
        drawingThreads.push_back(std::make_unique<DrawingThread>());
    frame.bands.assign(std::size_t(bandCount), Band{});
    for (int i = 0; i < bandCount; ++i) {
        frame.bands[std::size_t(i)].top = height * i / bandCount;
        frame.bands[std::size_t(i)].bottom = height * (i + 1) / bandCount;
    }
    frame.published = 0;
    frame.recorded = false;
    handedOver = 0;
    stopping = false;
    if (threads > 1)
        changed();
    open = true;
}

void DrawQueue::closeFrame(Frame& frame)
{
    frame.bands.clear();
    frame.published = 0;
    frame.recorded = false;
}

void DrawQueue::closeBackground()
{
    if (backgroundFrame < 0)
        return;
    closeFrame(frames[backgroundFrame]);
    backgroundFrame = -1;
}

void DrawQueue::forgetRecording()
{
    open = false;
    clearPending = false;
    batchCount = 0;
    handedOver = 0;
}

DrawQueue::Batch& DrawQueue::recording()
{
    if (!open)
        openFrame();
    Frame& frame = recordingFrame();
    if (batchCount == handedOver) { // the last batch went to the bands: start another
        if (std::size_t(batchCount) == frame.batches.size()) {
            std::lock_guard<std::mutex> lock(mutex); // workers read the list of batches
            frame.batches.push_back(std::make_unique<Batch>());
        }
        Batch& batch = *frame.batches[std::size_t(batchCount)];
        batch.commands.clear();
        batch.rows.clear();
        batch.states.clear();
        batch.vertices.clear();
        ++batchCount;
    }
    return *frame.batches[std::size_t(batchCount) - 1];
}

int DrawQueue::stateIndex(Batch& batch, const RasterState& state)
{
    // Draws often take turns between a few textures: looking back over the last states keeps
    // a batch's states few, so the threads that draw it find them in their caches.
    const int count = int(batch.states.size());
    for (int i = count - 1; i >= std::max(0, count - statesLookedBack); --i)
        if (sameState(batch.states[std::size_t(i)], state))
            return i;
    batch.states.push_back(state);
    return count;
}

DrawQueue::Rows DrawQueue::rowsOf(const QRect& clip, const RasterVertex* v)
{
    const double top = std::min({v[0].y, v[1].y, v[2].y});
    const double bottom = std::max({v[0].y, v[1].y, v[2].y});
    // A row or more of margin, and the clip, keep the bounds conservative. Rows beyond the
    // clip are held one row outside it, which every band skips alike, before they become ints.
    const int firstRow = top > clip.top()
                             ? int(std::min(std::floor(top) - 1, clip.bottom() + 1.0))
                             : clip.top();
    const int lastRow = bottom < clip.bottom()
                            ? int(std::max(std::ceil(bottom) + 1, clip.top() - 1.0))
                            : clip.bottom();
    return Rows{firstRow, lastRow};
}

void DrawQueue::addClear(const QRect& rect, D3DCOLOR colour)
{
    resolveClear();
    recording(); // the frame is open, so that run() draws the clear
    clearPending = true;
    clearRect = rect;
    clearColour = colour;
    clearCovers.clear();
}

void DrawQueue::resolveClear()
{
    if (!clearPending)
        return;
    clearPending = false;
    // Most frames start with a clear under an opaque background: a fill nobody sees, about a
    // tenth of a frame's time.
    QRegion uncovered(clearRect);
    for (const QRect& cover : clearCovers)
        uncovered -= cover;
    for (const QRect& rect : uncovered)
        appendClear(rect, clearColour);
}

void DrawQueue::appendClear(const QRect& rect, D3DCOLOR colour)
{
    Batch& batch = recording();
    const Command command{Kind::Clear, -1, rect, colour, 0};
    const Rows rows{rect.top(), rect.bottom()};
    batch.commands.append(&command, 1, streamed());
    batch.rows.append(&rows, 1, streamed());
    added();
}

void DrawQueue::addCommand(Kind kind, const RasterState& state, const QRect& clip,
                           const RasterVertex* v)
{
    Batch& batch = recording();
    const Command command{kind, stateIndex(batch, state), clip, 0, int(batch.vertices.size())};
    const Rows rows = rowsOf(clip, v);
    batch.commands.append(&command, 1, streamed());
    batch.rows.append(&rows, 1, streamed());
    batch.vertices.append(v, 3, streamed());
    added();
}

void DrawQueue::addRectangle(const RasterState& state, const QRect& clip, const RasterVertex v[4])
{
    if (clearPending) {
        // A rectangle outside its clip (a background's tile scrolled off the screen) draws
        // nothing: it neither hides the clear nor needs it drawn first.
        const QRect area = SoftwareRasterizer::rectangleArea(v).intersected(clip);
        if (SoftwareRasterizer::overwrites(state, clip, v, area))
            clearCovers.push_back(area);
        else if (!area.isEmpty())
            resolveClear();
    }
    // The first three corners are stored and drawn; their rows are the rectangle's.
    addCommand(Kind::Rectangle, state, clip, v);
}

void DrawQueue::addTriangle(const RasterState& state, const QRect& clip, const RasterVertex& a,
                            const RasterVertex& b, const RasterVertex& c)
{
    resolveClear();
    const RasterVertex v[3] = {a, b, c};
    addCommand(Kind::Triangle, state, clip, v);
}

void DrawQueue::added()
{
    const std::size_t size = std::min(batchSize, firstBatchSize << std::min(batchCount - 1, 8));
    const Frame& frame = recordingFrame();
    if (frame.threads > 1 && frame.batches[std::size_t(batchCount) - 1]->commands.size() >= size)
        publish();
}

void DrawQueue::publish()
{
    // Without the lock: a worker holding it would put the recording thread to sleep until it
    // let go, and on a virtual machine every such wake-up costs tens of microseconds. A worker
    // going to sleep counts itself among the sleepers before it looks for work a last time,
    // so either it sees this batch or this sees it asleep.
    handedOver = batchCount;
    StreamedList<Command>::fence();
    recordingFrame().published.store(batchCount);
    changed();
    if (sleepingWorkers.load() > 0) { // waking costs a system call: only when someone sleeps
        // Taking the lock once makes sure that a worker between its last look and its sleep
        // is asleep before it is woken.
        { std::lock_guard<std::mutex> lock(mutex); }
        wake.notify_all();
    }
}

void DrawQueue::publishLast()
{
    StreamedList<Command>::fence();
    handedOver = batchCount;
    recordingFrame().published = batchCount;
    recordingFrame().recorded = true;
    // A frame of one thread is drawn by the caller alone: the workers need not look.
    if (recordingFrame().threads == 1)
        return;
    changed();
    if (sleepingWorkers > 0) // waking costs a system call: only when someone sleeps
        wake.notify_all();
}

bool DrawQueue::reads(const std::uint32_t* texels) const
{
    const auto readBy = [texels](const Frame& frame, int count) {
        for (int i = 0; i < count; ++i) {
            const std::vector<RasterState>& states = frame.batches[std::size_t(i)]->states;
            if (std::any_of(states.begin(), states.end(),
                            [texels](const RasterState& state) { return state.texels == texels; }))
                return true;
        }
        return false;
    };
    return readBy(frames[recordingIndex], batchCount)
           || (backgroundFrame >= 0
               && readBy(frames[backgroundFrame], frames[backgroundFrame].published));
}

bool DrawQueue::claimable(const Frame& frame, int index, int thread) const
{
    const Band& band = frame.bands[std::size_t(index)];
    return !band.busy && band.drawn < frame.published
           && (frame.recorded || bandOwner(frame, index) == thread);
}

DrawQueue::BandRun DrawQueue::claimableRun(const Frame& frame, int thread) const
{
    const int count = int(frame.bands.size());
    if (count == 0)
        return BandRun{-1, -1};
    const int start = drawingThreads[std::size_t(thread)]->lastBand;
    for (int k = 0; k < count; ++k) {
        const int first = (start + k) % count;
        if (!claimable(frame, first, thread))
            continue;
        // While the frame is recorded a worker takes all its bands at once. Afterwards a
        // thread takes its share of the bands left, so every thread has a part of the
        // frame's end; a longer run sets each draw up in fewer pieces. One thread alone draws
        // one band at a time, which its cache holds.
        const int drawn = frame.bands[std::size_t(first)].drawn;
        const int longest = frame.threads == 1 ? 1
                            : frame.recorded ? std::max(1, count / frame.threads)
                                             : count;
        const auto joins = [&](int band) {
            return band >= 0 && band < count && claimable(frame, band, thread)
                   && frame.bands[std::size_t(band)].drawn == drawn;
        };
        BandRun run{first, first};
        while (run.last - run.first + 1 < longest && joins(run.last + 1))
            ++run.last;
        while (run.last - run.first + 1 < longest && joins(run.first - 1))
            --run.first;
        return run;
    }
    return BandRun{-1, -1};
}

DrawQueue::BandRun DrawQueue::claimableWork(int thread, Frame*& frame)
{
    // The frame drawn in the background first: the caller waits for it.
    const int first = std::max(backgroundFrame, 0);
    for (int k = 0; k < 2; ++k) {
        frame = &frames[(first + k) % 2];
        if (thread >= frame->threads)
            continue;
        const BandRun run = claimableRun(*frame, thread);
        if (run.first >= 0)
            return run;
    }
    return BandRun{-1, -1};
}

int DrawQueue::bandOwner(const Frame& frame, int band)
{
    // Each worker owns adjacent bands, which it draws as one.
    return frame.threads > 1 ? 1 + band * (frame.threads - 1) / int(frame.bands.size()) : 0;
}

bool DrawQueue::frameDrawn(const Frame& frame)
{
    return std::all_of(frame.bands.begin(), frame.bands.end(), [&frame](const Band& band) {
        return !band.busy && band.drawn == frame.published;
    });
}

bool DrawQueue::backgroundDrawn() const
{
    return backgroundFrame < 0 || frameDrawn(frames[backgroundFrame]);
}

void DrawQueue::drawRun(Frame& frame, BandRun run, int thread, std::unique_lock<std::mutex>& lock)
{
    const int until = frame.published;
    const int from = frame.bands[std::size_t(run.first)].drawn;
    for (int i = run.first; i <= run.last; ++i)
        frame.bands[std::size_t(i)].busy = true;
    DrawingThread& drawing = *drawingThreads[std::size_t(thread)];
    std::vector<const Batch*>& list = drawing.batches;
    list.clear();
    for (int i = from; i < until; ++i)
        list.push_back(frame.batches[std::size_t(i)].get());
    drawing.lastBand = run.first;
    Band rows;
    rows.top = frame.bands[std::size_t(run.first)].top;
    rows.bottom = frame.bands[std::size_t(run.last)].bottom;
    lock.unlock();
    const QRect area(0, rows.top, frame.size.width(), rows.bottom - rows.top);
    for (const Batch* batch : list)
        drawBatch(drawing, frame, *batch, area);
    lock.lock();
    for (int i = run.first; i <= run.last; ++i) {
        frame.bands[std::size_t(i)].drawn = until;
        frame.bands[std::size_t(i)].busy = false;
    }
    if (frame.threads == 1) // nobody else draws or waits for the frame
        return;
    changed();
    if (callerWaiting)
        finished.notify_all();
}

bool DrawQueue::reachesColumns(const Batch& batch, const Command& command, const QRect& area)
{
    if (command.kind == Kind::Clear)
        return command.clip.left() <= area.right() && command.clip.right() >= area.left();
    // A rectangle's first three corners span it, as a triangle's corners do.
    const RasterVertex* v = batch.vertices.data() + command.firstVertex;
    const double left = std::min({v[0].x, v[1].x, v[2].x});
    const double right = std::max({v[0].x, v[1].x, v[2].x});
    // NaNs compare false: such a command is kept, and the rasterizer decides.
    return !(right + 1 < area.left() || left - 1 > area.right());
}

void DrawQueue::drawBatch(DrawingThread& drawing, const Frame& frame, const Batch& batch,
                          const QRect& area) const
{
    // The batch was written on the recording thread's core: asking for the vertices of every
    // command in the area before drawing any brings them over side by side, rather than one
    // wait at a time.
    const bool part = area.width() != frame.size.width();
    std::vector<int>& touching = drawing.commands;
    touching.clear();
    for (std::size_t i = 0; i < batch.rows.size(); ++i) {
        const Rows& rows = batch.rows[i];
        if (rows.bottom < area.top() || rows.top > area.bottom())
            continue;
        if (part && !reachesColumns(batch, batch.commands[i], area))
            continue;
        touching.push_back(int(i));
        const RasterVertex* v = batch.vertices.data() + batch.commands[i].firstVertex;
        __builtin_prefetch(v);
        __builtin_prefetch(v + 2);
    }

    SoftwareRasterizer& rasterizer = drawing.rasterizer;
    int currentState = -1;
    QRect currentClip;
    bool clipSet = false;
    for (const int index : touching) {
        const Command& command = batch.commands[std::size_t(index)];
        if (!clipSet || command.clip != currentClip) {
            currentClip = command.clip;
            clipSet = true;
            rasterizer.setTarget(frame.bits, frame.pitch, currentClip.intersected(area));
        }
        if (command.kind == Kind::Clear) {
            rasterizer.fill(command.clip, command.colour);
            continue;
        }
        if (command.state != currentState) {
            currentState = command.state;
            rasterizer.setState(batch.states[std::size_t(currentState)]);
        }
        const RasterVertex* v = batch.vertices.data() + command.firstVertex;
        if (command.kind == Kind::Rectangle)
            rasterizer.drawRectangle(v);
        else
            rasterizer.drawTriangle(v[0], v[1], v[2]);
    }
}

template <class Done>
void DrawQueue::drawUntil(std::unique_lock<std::mutex>& lock, const Done& done)
{
    while (!done()) {
        Frame* frame = nullptr;
        const BandRun run = claimableWork(0, frame);
        if (run.first >= 0)
            drawRun(*frame, run, 0, lock);
        else
            waitForBands(lock);
    }
}

void DrawQueue::run()
{
    resolveClear();
    std::unique_lock<std::mutex> lock(mutex);
    if (open)
        publishLast();
    Frame& frame = recordingFrame();
    drawUntil(lock, [&] { return backgroundDrawn() && frameDrawn(frame); });
    closeBackground();
    closeFrame(frame);
    lock.unlock();
    forgetRecording();
}

bool DrawQueue::runChangedParts(const std::vector<QRect>& parts, const QImage& previous,
                                const QRegion& stale)
{
    Frame& frame = recordingFrame();
    if (!open || frame.threads != 1 || previous.size() != frame.size
        || previous.format() != target->format()) {
        runInBackground();
        return false;
    }
    resolveClear();
    {
        std::lock_guard<std::mutex> lock(mutex);
        publishLast();
    }
    // Parts of other heights side by side do not make the bands setRects needs: united.
    QRegion drawn;
    for (const QRect& part : parts)
        drawn += part;
    for (const QRect& rect : stale - drawn)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(frame.bits + qsizetype(y) * frame.pitch + qsizetype(rect.left()) * 4,
                        previous.constScanLine(y) + qsizetype(rect.left()) * 4,
                        std::size_t(rect.width()) * 4);
    // One thread: no band is drawn yet, and none will be but by this thread.
    DrawingThread& drawing = *drawingThreads[0];
    const QRect whole(QPoint(0, 0), frame.size);
    for (const QRect& part : parts)
        for (int i = 0; i < frame.published; ++i)
            drawBatch(drawing, frame, *frame.batches[std::size_t(i)], part.intersected(whole));
    for (Band& band : frame.bands)
        band.drawn = frame.published;
    run();
    return true;
}

void DrawQueue::runInBackground()
{
    if (!open || recordingFrame().threads == 1) {
        run();
        return;
    }
    resolveClear();
    std::unique_lock<std::mutex> lock(mutex);
    publishLast();
    drawUntil(lock, [this] { return backgroundDrawn(); });
    closeBackground();
    backgroundFrame = recordingIndex;
    lock.unlock();
    recordingIndex = 1 - recordingIndex;
    forgetRecording();
}

void DrawQueue::finishBackground()
{
    if (backgroundFrame < 0)
        return;
    std::unique_lock<std::mutex> lock(mutex);
    drawUntil(lock, [this] { return backgroundDrawn(); });
    closeBackground();
}

void DrawQueue::discard()
{
    finishBackground();
    if (!open)
        return;
    {
        std::unique_lock<std::mutex> lock(mutex);
        stopping = true;
        changed();
        const std::vector<Band>& bands = recordingFrame().bands;
        while (std::any_of(bands.begin(), bands.end(), [](const Band& band) { return band.busy; }))
            waitForBands(lock);
        closeFrame(recordingFrame());
    }
    forgetRecording();
}

void DrawQueue::changed()
{
    generation.fetch_add(1, std::memory_order_release);
}

bool DrawQueue::spinUntilChanged(std::unique_lock<std::mutex>& lock,
                                 std::chrono::steady_clock::time_point deadline)
{
    const unsigned seen = generation.load(std::memory_order_relaxed);
    lock.unlock();
    while (generation.load(std::memory_order_acquire) == seen
           && std::chrono::steady_clock::now() < deadline)
        for (int i = 0; i < 16; ++i)
            pauseProcessor();
    lock.lock();
    // Read again under the lock: a change made between the last look and the lock would
    // otherwise be missed by a caller going to sleep.
    return generation.load(std::memory_order_relaxed) != seen;
}

template <class Ready>
bool DrawQueue::spinUntilReady(std::unique_lock<std::mutex>& lock, const Ready& ready)
{
    const auto deadline = std::chrono::steady_clock::now() + spinTime;
    while (spinUntilChanged(lock, deadline))
        if (ready())
            return true;
    return false;
}

void DrawQueue::waitForBands(std::unique_lock<std::mutex>& lock)
{
    if (spinUntilChanged(lock, std::chrono::steady_clock::now() + spinTime))
        return;
    callerWaiting = true;
    finished.wait(lock);
    callerWaiting = false;
}

void DrawQueue::startWorkers(int count)
{
    while (int(workers.size()) < count) {
        const int index = int(workers.size());
        workers.emplace_back([this, index] { work(index); });
    }
}

// Worker index draws as thread index + 1 (the recording thread is thread 0) while the frame
// wants that many workers.
void DrawQueue::work(int index)
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        Frame* frame = nullptr;
        BandRun run{-1, -1};
        const auto ready = [&] {
            if (quit)
                return true;
            if (stopping)
                return false;
            run = claimableWork(index + 1, frame);
            return run.first >= 0;
        };
        if (!ready() && !spinUntilReady(lock, ready)) {
            ++sleepingWorkers;
            wake.wait(lock, ready);
            --sleepingWorkers;
        }
        if (quit)
            return;
        drawRun(*frame, run, index + 1, lock);
    }
}
