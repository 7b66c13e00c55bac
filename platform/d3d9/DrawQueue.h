#pragma once

#include "platform/d3d9/SoftwareRasterizer.h"
#include "platform/d3d9/StreamedList.h"

#include <QRect>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QImage;
class QRegion;

// The draw commands of a device's frame: clears, rectangles and triangles, each with its
// pipeline state and clip rectangle, drawn into the back buffer in horizontal bands. Each band
// takes every command that reaches it in order, so the pixels are those of drawing the commands
// one after another, whatever the number of threads or bands.
//
// Commands are gathered in batches. With more than one thread, worker threads start on a
// frame's bands as soon as its first (small) batch is full, while the device goes on
// recording: a band is drawn by one thread at a time, batch after batch, and a thread draws
// adjacent bands as one region. While the frame is recorded each worker keeps to the bands it
// owns; run() hands over the last batch, draws alongside the workers (any thread now takes any
// band) and returns when every band has every batch. runInBackground() hands the frame over
// without waiting for it: the workers finish it while the next frame is recorded into another
// target, so the recording of one frame and the drawing of the one before overlap. The
// recording thread streams the batches past its caches, as the workers read them.
//
// With one thread the frame is recorded whole and run() draws it band after band, each band
// small enough to stay in the processor's cache while every command that reaches it is drawn:
// the pixels of layers drawn over one another are read and written there, once from memory.
//
// The queue takes whole cache lines, and the state it shares with the workers starts a line of
// its own: a line shared between the recording thread and the workers would be handed to and
// fro between their cores on every write.
class alignas(64) DrawQueue
{
public:
    // Draws into target (Format_RGB32), whose pixels must stay where they are from the first
    // command of a frame until the frame is drawn or discarded.
    explicit DrawQueue(QImage* target);
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // Queues filling rect with the opaque colour. The fill waits for the commands that follow:
    // what opaque rectangles drawn next cover of rect (as SoftwareRasterizer::overwrites
    // tells) is left out, since they hide it.
    void addClear(const QRect& rect, D3DCOLOR colour);

    // Queues a rectangle (SoftwareRasterizer::isRectangle holds for v); its first three
    // corners are kept, as they determine it.
    void addRectangle(const RasterState& state, const QRect& clip, const RasterVertex v[4]);

    // Queues one triangle.
    void addTriangle(const RasterState& state, const QRect& clip, const RasterVertex& a,
                     const RasterVertex& b, const RasterVertex& c);

    // True when a queued command samples the texels.
    bool reads(const std::uint32_t* texels) const;

    // Draws every queued command into its target, the frame drawn in the background
    // included, and empties the queue.
    void run();

    // Like run() for a frame drawn on one thread, when the frame may differ from previous (a
    // frame of the target's size) only inside parts, rectangles apart from one another: the
    // target takes previous's pixels inside stale, where the two may differ, and outside the
    // parts, and only the parts are drawn. The queued commands must be the whole frame
    // (nothing drawn of it before). False when the frame cannot be drawn so (several
    // threads, another size): then it is drawn whole, as runInBackground() draws it.
    bool runChangedParts(const std::vector<QRect>& parts, const QImage& previous,
                         const QRegion& stale);

    // Hands the commands queued so far over as a frame, which the workers draw into the
    // target's present pixels while the caller goes on; the next command opens a new frame,
    // which must draw into other pixels (or it waits for this one). Returns once the frame
    // handed over before is drawn, so one frame at most is drawn in the background. With one
    // thread, the same as run().
    void runInBackground();

    // True while a frame handed over by runInBackground() is being drawn.
    bool drawingInBackground() const { return backgroundFrame >= 0; }

    // Returns once the frame handed over by runInBackground() is drawn.
    void finishBackground();

    // Forgets the commands queued since the last frame was handed over (once the workers have
    // put down what they are drawing); a frame drawn in the background is finished first.
    void discard();

    // The number of threads that draw: by default one for each processor the process may run
    // on, at most 8. Any count gives the same pixels; tests set 1 to compare. 0 restores the
    // default.
    static void setThreadCount(int count);
    static int threadCount();

    // Draws this queue's frames with count threads at most (fewer when threadCount() is
    // smaller); 0 lifts the limit. Taken when the next frame opens.
    void limitThreads(int count);

private:
    enum class Kind { Clear, Rectangle, Triangle };
    struct Command
    {
        Kind kind;
        int state;          // index into the batch's states (not for Clear)
        QRect clip;
        D3DCOLOR colour;    // Clear only
        int firstVertex;    // index into the batch's vertices
    };
    // The rows a command may touch, for skipping it in other bands: kept apart from the
    // commands, so that a band looking for its commands reads a sixth of the memory.
    struct Rows
    {
        int top;
        int bottom;
    };
    // On cache lines of its own: the workers read a published batch's lists while the
    // recording thread writes the next one's. With workers, the commands, rows and vertices
    // are streamed past the recording thread's caches, as the workers read them last frame.
    struct alignas(64) Batch
    {
        StreamedList<Command> commands;
        StreamedList<Rows> rows; // one a command
        std::vector<RasterState> states;
        StreamedList<RasterVertex> vertices;
    };
    // A band's progress: the batches it has drawn, and whether a thread is drawing it. Each
    // band has a cache line of its own, so that threads putting down neighbouring bands do not
    // slow each other down.
    struct alignas(64) Band
    {
        int top = 0;
        int bottom = 0;
        int drawn = 0;
        bool busy = false;
    };

    struct DrawingThread;

    // A frame: the target it draws into, its batches and the progress of its bands. The
    // queue has two, which take turns: one recorded, the other drawn in the background.
    struct alignas(64) Frame
    {
        // Set when the frame opens, read by the workers while it is drawn.
        uchar* bits = nullptr;
        qsizetype pitch = 0;
        QSize size;
        int threads = 1; // drawing threads, the caller's included
        std::vector<std::unique_ptr<Batch>> batches; // kept from frame to frame for their memory
        // Under the queue's mutex: empty while the frame is not open.
        std::vector<Band> bands;
        std::atomic<int> published{0}; // batches the bands may draw (written without the lock
                                       // while recording, by the recording thread alone)
        bool recorded = false;         // the frame's last batch is published
    };

    // The rows that the primitive drawn from the three vertices v may touch within clip.
    static Rows rowsOf(const QRect& clip, const RasterVertex* v);
    // Queues the fill of the pending clear where the rectangles drawn since it leave it seen.
    void resolveClear();
    // Adds a fill of rect to the batch being recorded.
    void appendClear(const QRect& rect, D3DCOLOR colour);
    // Adds a command to the batch being recorded: its primitive, drawn from the three
    // vertices v, covers their rows.
    void addCommand(Kind kind, const RasterState& state, const QRect& clip, const RasterVertex* v);

    Frame& recordingFrame() { return frames[recordingIndex]; }
    Batch& recording();
    void openFrame();
    int stateIndex(Batch& batch, const RasterState& state);
    void added();
    // Commands are streamed when there are workers, which read last frame's batches there.
    bool streamed() const { return frames[recordingIndex].threads > 1; }
    void publish();
    // Publishes the recording frame's last batch; the lock is held.
    void publishLast();
    // Adjacent bands that one thread draws as one: first to last.
    struct BandRun
    {
        int first;
        int last;
    };
    // True when band has batches to draw, no thread drawing it, and thread may take it: while
    // the frame is recorded, each band is drawn by the one worker that owns it, so its pixels
    // stay in that core's cache from batch to batch; once it is recorded, every thread takes
    // any band, so a thread held up delays little of the frame.
    bool claimable(const Frame& frame, int band, int thread) const;
    // Claimable bands of frame for thread, adjacent and with the same batches drawn, looking
    // from the thread's last band on; first is -1 when there are none. Drawing adjacent bands
    // as one sets each draw that reaches them up once rather than once a band.
    BandRun claimableRun(const Frame& frame, int thread) const;
    // Claimable bands for thread in the frame drawn in the background, else in the one
    // recorded; frame tells which.
    BandRun claimableWork(int thread, Frame*& frame);
    // The worker that owns band while the frame is recorded.
    static int bandOwner(const Frame& frame, int band);
    static bool frameDrawn(const Frame& frame);
    bool backgroundDrawn() const;
    // Draws the batches that the run's bands have not drawn yet on the thread's rasterizer;
    // the lock is held on entry and exit, and released while drawing.
    void drawRun(Frame& frame, BandRun run, int thread, std::unique_lock<std::mutex>& lock);
    // Draws the batch's commands that reach area, which spans the target's width or is a
    // changed part, into area alone.
    void drawBatch(DrawingThread& drawing, const Frame& frame, const Batch& batch,
                   const QRect& area) const;
    // The columns the command of batch may touch (clipped); for commands that reach a part.
    static bool reachesColumns(const Batch& batch, const Command& command, const QRect& area);
    // Draws claimable bands of either frame on the calling thread until done() holds; the
    // lock is held.
    template <class Done>
    void drawUntil(std::unique_lock<std::mutex>& lock, const Done& done);
    // Sleeps until a worker puts a band down; the lock is held.
    void waitForBands(std::unique_lock<std::mutex>& lock);
    // Marks a change that may give a thread work or end its wait; the lock is held.
    void changed();
    // Waits without the lock, until the deadline at most, for a change, which a frame's next
    // batch or band usually brings within microseconds: cheaper than sleeping and being woken
    // through the system. True when something changed. The lock is held on entry and exit.
    bool spinUntilChanged(std::unique_lock<std::mutex>& lock,
                          std::chrono::steady_clock::time_point deadline);
    // Spins through changes until ready() holds (true) or a while passes without it (false):
    // another thread putting a band down changes the state without giving this one work, and
    // a worker that slept on such a change would cost the recording thread a wake-up at its
    // next batch. The lock is held on entry and exit.
    template <class Ready>
    bool spinUntilReady(std::unique_lock<std::mutex>& lock, const Ready& ready);
    void startWorkers(int count);
    void work(int index);
    // Empties frame's bands; the lock is held.
    static void closeFrame(Frame& frame);
    // Closes the frame drawn in the background, which is drawn; the lock is held.
    void closeBackground();
    // The recording thread's side of closing the recording frame.
    void forgetRecording();

    QImage* target;
    int threadLimit = 0;
    Frame frames[2];

    // What one drawing thread works with, on cache lines of its own: the threads write to it
    // all the time, and sharing a line with another thread's data would slow both.
    struct alignas(64) DrawingThread
    {
        DrawingThread();
        SoftwareRasterizer rasterizer;
        std::vector<const Batch*> batches; // the batches to draw in the band taken
        std::vector<int> commands;         // the commands of a batch that reach the band
        int lastBand = 0;                  // the thread looks for work from its last band on
    };
    std::vector<std::unique_ptr<DrawingThread>> drawingThreads; // the recording thread is 0

    // The recording thread's own, written with every draw, on a cache line of its own: a
    // line that the workers read as well would be taken from the recording thread each time
    // they read it, and its next write would wait to get the line back.
    alignas(64) bool open = false; // a frame has commands
    int recordingIndex = 0;        // the frame recorded
    int batchCount = 0;            // batches of the open frame; the last is being recorded
    int handedOver = 0;            // of these, the batches published to the bands: the recording
                                   // thread's own copy, as the shared one's line is the workers'
    bool clearPending = false;     // a clear waits for the commands after it
    QRect clearRect;               // its rectangle
    D3DCOLOR clearColour = 0;
    std::vector<QRect> clearCovers; // what opaque rectangles drawn since cover of the frame

    // Shared with the workers, under mutex.
    alignas(64) std::mutex mutex;
    std::condition_variable wake;     // work was published, or the workers must stop
    std::condition_variable finished; // a band was put down
    int backgroundFrame = -1;         // the frame drawn in the background, if any (written
                                      // under the lock, by the recording thread alone)
    bool stopping = false;            // no new band is taken (discard)
    bool quit = false;
    std::atomic<int> sleepingWorkers{0}; // changed under the lock, read without it
    bool callerWaiting = false;       // the recording thread sleeps on finished
    std::atomic<unsigned> generation{0}; // counts changes (written under mutex, read without)
    std::vector<std::thread> workers;
};
