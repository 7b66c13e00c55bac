#include "platform/d3d9/D3D9Display.h"

#include "platform/display/FramePacer.h"

#include <QByteArray>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The frame last presented to each window; an entry goes when its window is destroyed.
QHash<const QWidget*, QImage>& presentedFrames()
{
    static QHash<const QWidget*, QImage> frames;
    return frames;
}

// A presented frame still being drawn: who draws it, and the call that finishes it.
struct UnfinishedFrame
{
    const void* drawer = nullptr;
    std::function<void()> finish;
};

// The unfinished frame of each window whose presented frame is still being drawn.
QHash<const QWidget*, UnfinishedFrame>& unfinishedFrames()
{
    static QHash<const QWidget*, UnfinishedFrame> frames;
    return frames;
}

// A copy of the frame stored last in each visible window, which the next one is compared with.
QHash<const QWidget*, QImage>& comparedFrames()
{
    static QHash<const QWidget*, QImage> frames;
    return frames;
}

constexpr int tileWidth = 64;
constexpr int tileHeight = 16;
// The frame pixels around a widget pixel's source position that smooth scaling may blend in.
constexpr int blendedPixels = 2;

// The file named by OSTREL_FRAME_LOG, opened on first use; null when none is named.
FILE* frameLog()
{
    static FILE* log = [] {
        const QByteArray name = qgetenv("OSTREL_FRAME_LOG");
        return name.isEmpty() ? nullptr : std::fopen(name.constData(), "a");
    }();
    return log;
}

void logFrame(const char* what, qint64 pixels = -1)
{
    FILE* log = frameLog();
    if (!log)
        return;
    const qint64 now = FramePacer::monotonicNow();
    if (pixels < 0)
        std::fprintf(log, "%lld %s\n", static_cast<long long>(now), what);
    else
        std::fprintf(log, "%lld %s %lld\n", static_cast<long long>(now), what,
                     static_cast<long long>(pixels));
    std::fflush(log);
}

qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

// Copies the region's pixels of from into to, which has the same size and format.
void copyRegion(const QImage& from, QImage& to, const QRegion& region)
{
    const int bytesPerPixel = from.depth() / 8;
    for (const QRect& rect : region)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(to.scanLine(y) + rect.left() * bytesPerPixel,
                        from.constScanLine(y) + rect.left() * bytesPerPixel,
                        std::size_t(rect.width() * bytesPerPixel));
}

// Asks window to repaint where frame differs from the frame compared last, which becomes
// frame; all of it when there was none.
void updateChangedParts(QWidget* window, const QImage& frame)
{
    QImage& compared = comparedFrames()[window];
    if (compared.size() != frame.size() || compared.format() != frame.format()) {
        // A new size moves the black bars too: the whole window.
        compared = frame.copy();
        logFrame("sent", qint64(window->width()) * window->height());
        window->update();
        return;
    }
    const QRegion changed = d3d9ChangedRegion(compared, frame);
    if (changed.isEmpty())
        return;
    copyRegion(frame, compared, changed);
    const QRegion area = d3d9WidgetRegion(changed, frame.size(), window->size());
    logFrame("sent", areaOf(area));
    window->update(area);
}

} // namespace

void d3d9StorePresentedFrame(HWND window, const QImage& frame, const void* drawer,
                             const std::function<void()>& finish)
{
    if (!window)
        return;
    logFrame("presented");
    auto& frames = presentedFrames();
    if (!frames.contains(window))
        QObject::connect(window, &QObject::destroyed, [window]() {
            presentedFrames().remove(window);
            unfinishedFrames().remove(window);
            comparedFrames().remove(window);
        });
    frames.insert(window, frame);
    if (!window->isVisible()) {
        // Showing the window paints it whole; the frame is finished when first read.
        comparedFrames().remove(window);
        if (finish)
            unfinishedFrames().insert(window, UnfinishedFrame{drawer, finish});
        else
            unfinishedFrames().remove(window);
        return;
    }
    unfinishedFrames().remove(window);
    if (finish)
        finish();
    updateChangedParts(window, frame);
}

QRegion d3d9ChangedRegion(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.format() != after.format())
        return QRegion(after.rect());
    const int width = after.width();
    const int height = after.height();
    const std::size_t bytesPerPixel = std::size_t(after.depth() / 8);
    const int columns = (width + tileWidth - 1) / tileWidth;
    std::vector<char> changed(static_cast<std::size_t>(columns));
    std::vector<QRect> rects;
    for (int top = 0; top < height; top += tileHeight) {
        const int bottom = std::min(height, top + tileHeight);
        std::fill(changed.begin(), changed.end(), 0);
        for (int y = top; y < bottom; ++y) {
            const uchar* a = before.constScanLine(y);
            const uchar* b = after.constScanLine(y);
            if (std::memcmp(a, b, std::size_t(width) * bytesPerPixel) == 0)
                continue;
            for (int c = 0; c < columns; ++c) {
                const std::size_t offset = std::size_t(c * tileWidth) * bytesPerPixel;
                const std::size_t length =
                    std::size_t(std::min(tileWidth, width - c * tileWidth)) * bytesPerPixel;
                if (!changed[std::size_t(c)] && std::memcmp(a + offset, b + offset, length) != 0)
                    changed[std::size_t(c)] = 1;
            }
        }
        for (int c = 0; c < columns; ++c) {
            if (!changed[std::size_t(c)])
                continue;
            int last = c;
            while (last + 1 < columns && changed[std::size_t(last + 1)])
                ++last;
            const int left = c * tileWidth;
            rects.emplace_back(left, top, std::min(width, (last + 1) * tileWidth) - left,
                               bottom - top);
            c = last;
        }
    }
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

QRegion d3d9WidgetRegion(const QRegion& frameRegion, const QSize& frameSize,
                         const QSize& widgetSize)
{
    const QRect target = d3d9FrameTargetRect(frameSize, widgetSize);
    if (frameSize.isEmpty() || target.size() == frameSize)
        return frameRegion.translated(target.topLeft());
    const double scaleX = double(target.width()) / frameSize.width();
    const double scaleY = double(target.height()) / frameSize.height();
    std::vector<QRect> rects;
    for (const QRect& part : frameRegion) {
        const int right =
            target.left() + int(std::ceil((part.right() + 1 + blendedPixels) * scaleX)) + 1;
        const int top =
            target.top() + int(std::floor((part.top() - blendedPixels) * scaleY)) - 1;
        const int bottom =
            target.top() + int(std::ceil((part.bottom() + 1 + blendedPixels) * scaleY)) + 1;
        rects.push_back(QRect(target.left(), top, right - target.left(), bottom - top)
                            .intersected(target));
    }
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

void d3d9PresentedFrameFinished(HWND window, const void* drawer)
{
    auto& frames = unfinishedFrames();
    const auto found = frames.find(window);
    if (found != frames.end() && found->drawer == drawer)
        frames.erase(found);
}

QImage d3d9PresentedFrame(HWND window)
{
    const UnfinishedFrame unfinished = unfinishedFrames().take(window);
    if (unfinished.finish)
        unfinished.finish();
    return presentedFrames().value(window);
}

QRect d3d9FrameTargetRect(const QSize& frameSize, const QSize& widgetSize)
{
    if (frameSize.isEmpty())
        return QRect(QPoint(0, 0), widgetSize);
    const QSize scaled = frameSize.scaled(widgetSize, Qt::KeepAspectRatio);
    return QRect(QPoint((widgetSize.width() - scaled.width()) / 2,
                        (widgetSize.height() - scaled.height()) / 2),
                 scaled);
}

void d3d9PaintPresentedFrame(HWND window, QPainter* painter)
{
    if (!window || !painter)
        return;
    const QImage frame = d3d9PresentedFrame(window);
    const QRect target = d3d9FrameTargetRect(frame.size(), window->size());
    if (frame.isNull() || target != window->rect())
        painter->fillRect(window->rect(), Qt::black);
    if (frame.isNull())
        return;
    if (target.size() == frame.size()) {
        painter->drawImage(target.topLeft(), frame);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(target, frame);
    painter->restore();
}

QPointF d3d9WidgetToFrame(HWND window, const QPointF& widgetPosition)
{
    // Only the frame's size counts here: a frame still being drawn need not be finished.
    const QImage frame = presentedFrames().value(window);
    if (!window || frame.isNull())
        return widgetPosition;
    const QRect target = d3d9FrameTargetRect(frame.size(), window->size());
    if (target.isEmpty())
        return widgetPosition;
    return QPointF((widgetPosition.x() - target.x()) * frame.width() / target.width(),
                   (widgetPosition.y() - target.y()) * frame.height() / target.height());
}
