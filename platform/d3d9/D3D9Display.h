#pragma once

#include "platform/win32/WinTypes.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <functional>

class QPainter;

// How frames presented by the software Direct3D 9 device reach the screen. Present stores the
// back buffer as the window's presented frame, compares it with the frame shown before
// (d3d9ChangedRegion) and asks the window to repaint only what changed (or shows it at once
// through the window's shower, d3d9SetFrameShower): nothing when the frame is the same. The
// window shows the frame scaled to fit (its aspect ratio kept, centred, with black bars around)
// by a FrameScaler: its paint event (or shower) calls d3d9DrawPresentedFrame to draw the parts
// asked for into a picture of its own that it puts on the screen itself, or
// d3d9PaintPresentedFrame to paint them through a painter, straight into the window's backing
// store where it can (a 32-bit image painted 1:1). Either scales only the parts of the frame
// asked for, and fills only the bars. The scaler gives every pixel from its own position, so
// what the window shows is pixel for pixel what scaling the whole frame shows.
// d3d9WidgetToFrame maps positions back, for mouse input.
//
// For benchmarks, the environment variable OSTREL_FRAME_LOG names a file to which every
// frame stored is written as a line "<monotonic ns> presented", followed by
// "<monotonic ns> sent <changed pixels of the window>" when it changed the window. The lines
// reach the file at most a second after they are written (while frames are stored).

// The frame last presented to window; a null image when none was (or window is null).
QImage d3d9PresentedFrame(HWND window);

// Paints window's presented frame into painter, which paints on window: black where the
// frame does not reach; only black when nothing was presented.
void d3d9PaintPresentedFrame(HWND window, QPainter* painter);

// Draws the region of window's picture into picture (a 32-bit image of the window's size):
// the presented frame scaled, black bars around it, only black when nothing was presented.
void d3d9DrawPresentedFrame(HWND window, QImage* picture, const QRegion& region);

// The rectangle of a widget of widgetSize that a frame of frameSize fills when scaled to fit
// with its aspect ratio kept and centred. The whole widget for an empty frame size.
QRect d3d9FrameTargetRect(const QSize& frameSize, const QSize& widgetSize);

// Maps a position in window to the coordinates of its presented frame: the inverse of the
// scaling d3d9PaintPresentedFrame applies. The position unchanged when nothing was presented.
QPointF d3d9WidgetToFrame(HWND window, const QPointF& widgetPosition);

// The parts of after whose pixels differ from before's, as tiles of 32 × 16 pixels joined
// along their row; the whole of after when the sizes or formats differ, nothing when equal.
QRegion d3d9ChangedRegion(const QImage& before, const QImage& after);

// Takes the display away from every device (another program in exclusive full screen) or
// gives it back. Taking it makes every device lost; giving it back lets lost devices report
// D3DERR_DEVICENOTRESET until they are reset. No device can be made while it is taken.
void d3d9SetDisplayTaken(bool taken);

// True while the display is taken.
bool d3d9IsDisplayTaken();

// Stores frame as window's presented frame and asks window to repaint where it differs from
// the frame stored before (used by Present). A frame still being drawn comes with finish,
// which completes it, and the drawer that draws it: a visible window's frame is finished at
// once, to be compared; a hidden window's is finished before the frame is first read, unless
// the drawer has said with d3d9PresentedFrameFinished that the frame is complete.
//
// The comparison is spared when it can be: frame is the image shown before (the same data,
// not written since), or changed is given: the drawer promises that frame differs from the
// frame it stored to this window before only inside *changed (nothing, when empty), so only
// there is compared. The promise counts only when drawer is not null and the frame stored
// before came from it to the window while visible, at the same size and format.
//
// The window compares with a copy of the frame it showed last, unless previous is the very
// image it showed last (the same data, not written since), as a drawer that keeps its frame
// before gives it: then that serves, and the window keeps no copy while it does.
void d3d9StorePresentedFrame(HWND window, const QImage& frame, const void* drawer = nullptr,
                             const std::function<void()>& finish = {},
                             const QRegion* changed = nullptr,
                             const QImage* previous = nullptr);

// A window's own way to show parts of its presented frame at once (a region in the window's
// coordinates): true when it has shown them, false when it cannot now.
using D3D9FrameShower = std::function<bool(const QRegion&)>;

// Gives window a shower: the parts of each frame stored that changed go to it at once, rather
// than through a repaint request and a paint event; where it answers false, the window is asked
// to repaint them as without one. An empty shower takes it away.
void d3d9SetFrameShower(HWND window, D3D9FrameShower shower);

// Forgets the finish call that drawer stored with window's presented frame: the frame is
// complete, or the drawer goes. A call another drawer stored since stays.
void d3d9PresentedFrameFinished(HWND window, const void* drawer);
