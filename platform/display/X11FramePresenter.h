#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <memory>

struct xcb_connection_t;

// Puts a window's picture on its X server straight from shared memory, over a connection of
// its own: no paint event round trip through a backing store, no wait for the server before
// each paint. The picture is a 32-bit image in a shared memory segment as large as the window;
// the caller writes the pixels that changed into it and puts them. Before the picture is
// written again, waitUntilRead waits until the server has read what was put last (it has, by
// the next frame, nearly always: the wait is then one non-blocking read of the connection).
class X11FramePresenter
{
public:
    // A presenter for the X window window, of depth 24 or 32 with 8-bit RGB channels and made
    // by this process, on the display named by displayName (DISPLAY when empty); null when
    // the display does not open, has no shared memory extension, or holds no such window.
    static std::unique_ptr<X11FramePresenter> create(const QByteArray& displayName,
                                                     std::uint32_t window);

    ~X11FramePresenter();
    X11FramePresenter(const X11FramePresenter&) = delete;
    X11FramePresenter& operator=(const X11FramePresenter&) = delete;

    // The id of the window presented to.
    std::uint32_t windowId() const { return window; }

    // The picture, sized with setSize: null until then, or when the segment was not made.
    QImage* picture() { return picture_.isNull() ? nullptr : &picture_; }

    // Makes the picture size pixels large (its pixels undefined); false when the shared
    // memory is not to be had. The same size keeps the picture.
    bool setSize(const QSize& size);

    // Waits until the server has read the picture's pixels put before, so that they may be
    // written again; false when the connection failed (the presenter is then of no use).
    bool waitUntilRead();

    // Puts the picture's pixels in region on the window, at the same coordinates; false when
    // the connection failed.
    bool put(const QRegion& region);

    // True while the connection works.
    bool isUsable() const;

private:
    X11FramePresenter() = default;
    void releaseSegment();
    // Reads what the server sent without blocking (or blocking, when wait is set): completions
    // lower the puts unread; errors end the presenter.
    bool readEvents(bool wait);

    xcb_connection_t* connection = nullptr;
    std::uint32_t window = 0;
    std::uint32_t context = 0;
    std::uint8_t depth = 0;
    std::uint8_t completionEvent = 0;
    std::uint32_t segment = 0;
    void* memory = nullptr;
    QImage picture_;
    int unread = 0;
    bool failed = false;
};
