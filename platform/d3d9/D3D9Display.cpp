#include "platform/d3d9/D3D9Display.h"

#include "platform/display/FramePacer.h"
#include "platform/display/FrameScaler.h"

#include <QByteArray>
#include <QHash>
#include <QPaintEngine>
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

// What a visible window shows of its presented frames: the data and key of the frame shown
// last (so that the very image, unwritten since, is known again), who drew it, a copy of it to
// compare the next frame with while its drawer keeps no frame before of its own (null while
// the drawer's frames serve), and the scaler's tables for the window's target rectangle, with
// which paint scales the parts asked for straight into the window.
struct ShownFrame
{
    const uchar* shownBits = nullptr;
    qint64 shownKey = 0;
    const void* drawer = nullptr;
    QImage compared;
    FrameScaler scaler;
};

QHash<const QWidget*, ShownFrame>& shownFrames()
{
    static QHash<const QWidget*, ShownFrame> frames;
    return frames;
}

// The shower of each window that has one.
QHash<const QWidget*, D3D9FrameShower>& frameShowers()
{
    static QHash<const QWidget*, D3D9FrameShower> showers;
    return showers;
}

// Shows area of window at once through its shower, or asks the window to repaint it.
void showParts(QWidget* window, const QRegion& area)
{
    // A copy: the shower may take itself away while it runs.
    const D3D9FrameShower shower = frameShowers().value(window);
    if (shower && shower(area))
        return;
    window->update(area);
}

constexpr int tileWidth = 32;
constexpr int tileHeight = 16;

// The file named by OSTREL_FRAME_LOG, opened on first use with a buffer that holds a few
// seconds of lines; null when none is named.
FILE* frameLog()
{
    static FILE* log = [] {
        const QByteArray name = qgetenv("OSTREL_FRAME_LOG");
        FILE* file = name.isEmpty() ? nullptr : std::fopen(name.constData(), "a");
        if (file)
            std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
        return file;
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
    // A write to the file for every line, or ten a second, would cost the game system calls
    // that the benchmark reading the log would count as the game's own time.
    static qint64 lastFlush = 0;
    if (now - lastFlush >= 1000000000) {
        std::fflush(log);
        lastFlush = now;
    }
}

qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

// Appends to rects the parts of area where after's pixels differ from before's (which has the
// same size and format), as tiles of the frame's grid cut to area and joined along their row.
// When kept is before itself, its rows of area that differ are overwritten with after's in the
// same pass, while they are in the cache: before then equals after over area.
void appendChangedTiles(const QImage& before, const QImage& after, const QRect& area,
                        std::vector<QRect>& rects, QImage* kept)
{
    const std::size_t bytesPerPixel = std::size_t(after.depth() / 8);
    const int firstColumn = area.left() / tileWidth;
    const int columns = area.right() / tileWidth - firstColumn + 1;
    const std::size_t areaOffset = std::size_t(area.left()) * bytesPerPixel;
    const std::size_t areaBytes = std::size_t(area.width()) * bytesPerPixel;
    // Written first: writing may detach the image, which reading then follows.
    uchar* keptBits = kept ? kept->bits() : nullptr;
    const uchar* beforeBits = before.constBits();
    const qsizetype stride = before.bytesPerLine();
    std::vector<char> changed(static_cast<std::size_t>(columns));
    for (int top = area.top(); top <= area.bottom(); top = (top / tileHeight + 1) * tileHeight) {
        const int bottom = std::min(area.bottom() + 1, (top / tileHeight + 1) * tileHeight);
        std::fill(changed.begin(), changed.end(), 0);
        // Once every tile of the band has changed, its other rows need no look.
        int unchanged = columns;
        for (int y = top; y < bottom && (unchanged > 0 || kept); ++y) {
            const uchar* a = beforeBits + y * stride + areaOffset;
            const uchar* b = after.constScanLine(y) + areaOffset;
            if (unchanged > 0 && std::memcmp(a, b, areaBytes) == 0)
                continue;
            for (int c = 0; c < columns && unchanged > 0; ++c) {
                if (changed[std::size_t(c)])
                    continue;
                const int left = std::max(area.left(), (firstColumn + c) * tileWidth);
                const int right = std::min(area.right() + 1, (firstColumn + c + 1) * tileWidth);
                const std::size_t offset = std::size_t(left - area.left()) * bytesPerPixel;
                const std::size_t length = std::size_t(right - left) * bytesPerPixel;
                if (std::memcmp(a + offset, b + offset, length) != 0) {
                    changed[std::size_t(c)] = 1;
                    --unchanged;
                }
            }
            if (kept)
                std::memcpy(keptBits + y * stride + areaOffset, b, areaBytes);
        }
        for (int c = 0; c < columns; ++c) {
            if (!changed[std::size_t(c)])
                continue;
            int last = c;
            while (last + 1 < columns && changed[std::size_t(last + 1)])
                ++last;
            const int left = std::max(area.left(), (firstColumn + c) * tileWidth);
            const int right = std::min(area.right() + 1, (firstColumn + last + 1) * tileWidth);
            rects.emplace_back(left, top, right - left, bottom - top);
            c = last;
        }
    }
}

// The parts of after inside within whose pixels differ from before's (same size and format);
// when kept is before itself, it is brought up to after's pixels there.
QRegion changedRegionWithin(const QImage& before, const QImage& after, const QRegion& within,
                            QImage* kept)
{
    QRegion region;
    std::vector<QRect> rects;
    for (const QRect& part : within) {
        const QRect area = part.intersected(after.rect());
        if (area.isEmpty())
            continue;
        rects.clear();
        appendChangedTiles(before, after, area, rects, kept);
        // Inside one rectangle the tiles lie in bands of equal rows, as setRects needs.
        QRegion changed;
        changed.setRects(rects.data(), int(rects.size()));
        region += changed;
    }
    return region;
}

// True when frame is the very image whose data and key were kept (the same pixel data, not
// written since): only those are kept, as a copy of the image would share its data.
bool isStoredImage(const uchar* storedBits, qint64 storedKey, const QImage& frame)
{
    return storedBits && storedBits == frame.constBits() && storedKey == frame.cacheKey();
}

// The image to compare frame with: previous, the drawer's frame before, when it is the very
// frame shown last (the same data, not written since); else the copy of the frame shown last;
// null when there is neither (or it has another size or format).
const QImage* comparedWith(const ShownFrame& shown, const QImage& frame, const QImage* previous)
{
    const auto fits = [&frame](const QImage& image) {
        return !image.isNull() && image.size() == frame.size() && image.format() == frame.format();
    };
    if (previous && fits(*previous) && isStoredImage(shown.shownBits, shown.shownKey, *previous))
        return previous;
    return fits(shown.compared) ? &shown.compared : nullptr;
}

// Asks window to repaint where frame differs from the frame shown last, which becomes frame:
// all of it when none was; paint then scales the parts asked for. A hint from the drawer of
// the frame before limits the comparison to the parts it names; the drawer's frame before,
// while it still is the frame shown last, spares the window a copy of its own.
void updateChangedParts(QWidget* window, const QImage& frame, const void* drawer,
                        const QRegion* hint, const QImage* previous)
{
    ShownFrame& shown = shownFrames()[window];
    const void* lastDrawer = shown.drawer;
    shown.drawer = drawer;
    if (isStoredImage(shown.shownBits, shown.shownKey, frame))
        return;
    const QImage* before = comparedWith(shown, frame, previous);
    shown.shownBits = frame.constBits();
    shown.shownKey = frame.cacheKey();
    if (!before) {
        // Nothing to compare with (a first frame, one after a frame not seen, a new size, which
        // moves the black bars too): the whole window.
        shown.compared = frame.copy();
        logFrame("sent", qint64(window->width()) * window->height());
        showParts(window, window->rect());
        return;
    }
    const bool hinted = hint && drawer && drawer == lastDrawer;
    if (hinted && hint->isEmpty())
        return;
    QImage* kept = before == &shown.compared ? &shown.compared : nullptr;
    const QRegion changed =
        changedRegionWithin(*before, frame, hinted ? *hint : QRegion(frame.rect()), kept);
    if (!kept)
        shown.compared = QImage(); // the drawer's frames serve from now on
    if (changed.isEmpty())
        return;
    const QRect target = d3d9FrameTargetRect(frame.size(), window->size());
    shown.scaler.setPictureSize(target.size());
    shown.scaler.prepare(frame.size());
    QRegion area;
    for (const QRect& part : changed)
        area += shown.scaler.pictureRect(part, frame.size()).translated(target.topLeft());
    logFrame("sent", areaOf(area));
    showParts(window, area);
}

// The part of the widget of rect that painter paints: the paint event's region (the engine's
// system clip) and the painter's own clip, in the painter's coordinates.
QRegion paintedRegion(QPainter* painter, const QRect& rect)
{
    QRegion region(rect);
    const QPaintEngine* engine = painter->paintEngine();
    if (engine && !engine->systemClip().isEmpty())
        region &= painter->deviceTransform().inverted().map(engine->systemClip());
    if (painter->hasClipping())
        region &= painter->clipRegion();
    return region;
}

// The image painter paints on, when scaled pixels of frame may be written into it directly: a
// 32-bit image of the painter's own whose pixels are opaque like the frame's, painted 1:1 at a
// whole-pixel offset. Null otherwise: then the pixels go through the painter.
QImage* writableImage(QPainter* painter, const QImage& frame)
{
    QPaintEngine* engine = painter->paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || frame.format() != QImage::Format_RGB32)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    const bool opaqueFormat = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
                              || format == QImage::Format_ARGB32_Premultiplied;
    const QTransform transform = painter->deviceTransform();
    const bool wholePixels = transform.type() <= QTransform::TxTranslate
                             && transform.dx() == std::floor(transform.dx())
                             && transform.dy() == std::floor(transform.dy());
    if (!opaqueFormat || !wholePixels || !image->isDetached() || image->devicePixelRatio() != 1.0)
        return nullptr;
    return image;
}

// The black bars of a window of windowSize around the frame's target rectangle.
QRegion barsAround(const QRect& target, const QSize& windowSize)
{
    return QRegion(QRect(QPoint(0, 0), windowSize)).subtracted(QRegion(target));
}

} // namespace

void d3d9StorePresentedFrame(HWND window, const QImage& frame, const void* drawer,
                             const std::function<void()>& finish, const QRegion* changed,
                             const QImage* previous)
{
    if (!window)
        return;
    logFrame("presented");
    auto& frames = presentedFrames();
    if (!frames.contains(window))
        QObject::connect(window, &QObject::destroyed, [window]() {
            presentedFrames().remove(window);
            unfinishedFrames().remove(window);
            shownFrames().remove(window);
        });
    frames.insert(window, frame);
    if (!window->isVisible()) {
        // Showing the window paints it whole; the frame is finished when first read.
        shownFrames().remove(window);
        if (finish)
            unfinishedFrames().insert(window, UnfinishedFrame{drawer, finish});
        else
            unfinishedFrames().remove(window);
        return;
    }
    unfinishedFrames().remove(window);
    if (finish)
        finish();
    updateChangedParts(window, frame, drawer, changed, previous);
}

QRegion d3d9ChangedRegion(const QImage& before, const QImage& after)
{
    if (before.size() != after.size() || before.format() != after.format())
        return QRegion(after.rect());
    return changedRegionWithin(before, after, QRegion(after.rect()), nullptr);
}

void d3d9SetFrameShower(HWND window, D3D9FrameShower shower)
{
    if (shower)
        frameShowers().insert(window, std::move(shower));
    else
        frameShowers().remove(window);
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
    if (frame.isNull()) {
        painter->fillRect(window->rect(), Qt::black);
        return;
    }
    const QRect target = d3d9FrameTargetRect(frame.size(), window->size());
    for (const QRect& bar : barsAround(target, window->size()))
        painter->fillRect(bar, Qt::black);
    FrameScaler& scaler = shownFrames()[window].scaler;
    scaler.setPictureSize(target.size());
    const QRegion asked = paintedRegion(painter, window->rect()) & target;
    QImage* device = writableImage(painter, frame);
    const QPoint origin = target.topLeft() + painter->deviceTransform().map(QPoint(0, 0));
    for (const QRect& rect : asked) {
        const QRect part = rect.translated(-target.topLeft());
        if (device) {
            scaler.scaleInto(frame, part, device, origin);
            continue;
        }
        QImage piece(part.size(), QImage::Format_RGB32);
        scaler.scaleInto(frame, part, &piece, -part.topLeft());
        painter->drawImage(rect.topLeft(), piece);
    }
}

void d3d9DrawPresentedFrame(HWND window, QImage* picture, const QRegion& region)
{
    if (!window || !picture || picture->depth() != 32)
        return;
    const QRegion area = region & picture->rect();
    const QImage frame = d3d9PresentedFrame(window);
    const QRect target =
        frame.isNull() ? QRect() : d3d9FrameTargetRect(frame.size(), window->size());
    for (const QRect& rect : area.subtracted(QRegion(target))) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::fill_n(reinterpret_cast<quint32*>(picture->scanLine(y)) + rect.left(),
                        rect.width(), 0xff000000u);
    }
    if (frame.isNull())
        return;
    FrameScaler& scaler = shownFrames()[window].scaler;
    scaler.setPictureSize(target.size());
    for (const QRect& rect : area & target)
        scaler.scaleInto(frame, rect.translated(-target.topLeft()), picture, target.topLeft());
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
