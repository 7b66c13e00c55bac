#pragma once

#include "platform/d3d9/SoftwareRasterizer.h"

#include <QRect>

#include <memory>
#include <vector>

class QImage;

// The draw commands of a device since the frame was last needed: clears, rectangles and
// triangles, each with its pipeline state and clip rectangle. run() draws them into the back
// buffer in horizontal bands, which worker threads take in turn, each band taking every
// command in order, so the pixels are those of drawing the commands one after another,
// whatever the number of threads or bands.
class DrawQueue
{
public:
    DrawQueue();
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // Queues filling rect with the opaque colour.
    void addClear(const QRect& rect, D3DCOLOR colour);

    // Queues a rectangle (SoftwareRasterizer::isRectangle holds for v).
    void addRectangle(const RasterState& state, const QRect& clip, const RasterVertex v[4]);

    // Queues one triangle.
    void addTriangle(const RasterState& state, const QRect& clip, const RasterVertex& a,
                     const RasterVertex& b, const RasterVertex& c);

    // True when a queued command samples the texels.
    bool reads(const std::uint32_t* texels) const;

    // Draws every queued command into target (Format_RGB32) and empties the queue.
    void run(QImage* target);

    // Forgets every queued command.
    void discard();

    // The number of threads that draw: by default one for each processor, at most 8. Any
    // count gives the same pixels; tests set 1 to compare. 0 restores the default.
    static void setThreadCount(int count);
    static int threadCount();

private:
    enum class Kind { Clear, Rectangle, Triangle };
    struct Command
    {
        Kind kind;
        int state;          // index into states (not for Clear)
        QRect clip;
        D3DCOLOR colour;    // Clear only
        int firstVertex;    // index into vertices
        int top;            // the rows the command may touch, for skipping it in other bands
        int bottom;
    };

    static Command drawCommand(Kind kind, int state, const QRect& clip, int firstVertex,
                               const RasterVertex* v, int count);

    int stateIndex(const RasterState& state);
    void runBand(SoftwareRasterizer& rasterizer, int band, int bands, uchar* bits, qsizetype pitch,
                 const QSize& size);

    std::vector<Command> commands;
    std::vector<RasterState> states;
    std::vector<RasterVertex> vertices;
    std::vector<std::unique_ptr<SoftwareRasterizer>> rasterizers;
};
