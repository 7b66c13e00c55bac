/*
 * Repeats a window's paint events into an image, and builds a full repaint of the same frame to
 * compare it with.
 */
#include "PaintedCopy.h"

#include "platform/d3d9/D3D9Display.h"
#include "platform/display/FrameScaler.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

PaintedCopy::PaintedCopy(QWidget* window)
    : window(window), image(window->size(), QImage::Format_RGB32)
{
    image.fill(Qt::red);
    window->installEventFilter(this);
}

bool PaintedCopy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window && event->type() == QEvent::Paint) {
        const QRegion region = static_cast<QPaintEvent*>(event)->region();
        QPainter painter(&image);
        // Pixels outside the event's region keep their old content, so an area the window failed
        // to repaint stays visible in the image.
        painter.setClipRegion(region);
        d3d9PaintPresentedFrame(window, &painter);
        ++paints;
        // The rectangles of a QRegion do not overlap, so 10x4 and 5x2 add exactly 50 pixels.
        for (const QRect& rect : region)
            area += qint64(rect.width()) * rect.height();
    }
    // The event is passed on, so the window still paints itself.
    return false;
}

QImage PaintedCopy::fullRepaint(QWidget* window)
{
    const QImage frame = d3d9PresentedFrame(window);
    const QRect target = d3d9FrameTargetRect(frame.size(), window->size());
    FrameScaler scaler;
    scaler.setPictureSize(target.size());
    scaler.scale(frame);
    QImage image(window->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(target.topLeft(), scaler.picture());
    return image;
}
