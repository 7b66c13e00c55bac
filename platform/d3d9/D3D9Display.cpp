#include "platform/d3d9/D3D9Display.h"

#include <QHash>
#include <QPainter>
#include <QWidget>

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

} // namespace

void d3d9StorePresentedFrame(HWND window, const QImage& frame, const void* drawer,
                             const std::function<void()>& finish)
{
    if (!window)
        return;
    auto& frames = presentedFrames();
    if (!frames.contains(window))
        QObject::connect(window, &QObject::destroyed, [window]() {
            presentedFrames().remove(window);
            unfinishedFrames().remove(window);
        });
    frames.insert(window, frame);
    if (finish)
        unfinishedFrames().insert(window, UnfinishedFrame{drawer, finish});
    else
        unfinishedFrames().remove(window);
    window->update();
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
