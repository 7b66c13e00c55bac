#pragma once

#include "platform/win32/WinTypes.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <functional>

class QPainter;

// How frames presented by the software Direct3D 9 device reach the screen. Present stores the
// back buffer as the window's presented frame and asks the window to repaint what changed
// since the frame stored before: nothing when the frame is the same, else the changed parts
// (d3d9ChangedRegion, d3d9WidgetRegion). The window's paint event calls
// d3d9PaintPresentedFrame, which Qt clips to the area asked for, so that only the changed
// parts are scaled and sent to the window system; what the window shows is pixel for pixel
// what repainting it whole would show. A frame whose size differs from the window's (a
// 1024 × 768 frame on a full-screen window) is scaled to fit with its aspect ratio kept,
// centred, with black bars; d3d9WidgetToFrame maps positions back, for mouse input.
//
// For benchmarks, the environment variable OSTREL_FRAME_LOG names a file to which every
// frame stored is written as a line "<monotonic ns> presented", followed by
// "<monotonic ns> sent <changed pixels of the window>" when it changed the window.

// The frame last presented to window; a null image when none was (or window is null).
QImage d3d9PresentedFrame(HWND window);

// Paints window's presented frame into painter, which paints on window: black where the
// frame does not reach; only black when nothing was presented.
void d3d9PaintPresentedFrame(HWND window, QPainter* painter);

// The rectangle of a widget of widgetSize that a frame of frameSize fills when scaled to fit
// with its aspect ratio kept and centred. The whole widget for an empty frame size.
QRect d3d9FrameTargetRect(const QSize& frameSize, const QSize& widgetSize);

// Maps a position in window to the coordinates of its presented frame: the inverse of the
// scaling d3d9PaintPresentedFrame applies. The position unchanged when nothing was presented.
QPointF d3d9WidgetToFrame(HWND window, const QPointF& widgetPosition);

// The parts of after whose pixels differ from before's, as tiles of 64 × 16 pixels joined
// along their row; the whole of after when the sizes or formats differ, nothing when equal.
QRegion d3d9ChangedRegion(const QImage& before, const QImage& after);

// The area of a widget of widgetSize whose pixels d3d9PaintPresentedFrame changes when the
// frame of frameSize changes in frameRegion. Scaled, each part is widened by the frame pixels
// that smooth scaling blends into a widget pixel and reaches left to the frame's target
// rectangle, where a full repaint starts each row: Qt's scaler steps along a row from where
// it starts painting, so only rows painted from the same start give the same pixels.
QRegion d3d9WidgetRegion(const QRegion& frameRegion, const QSize& frameSize,
                         const QSize& widgetSize);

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
void d3d9StorePresentedFrame(HWND window, const QImage& frame, const void* drawer = nullptr,
                             const std::function<void()>& finish = {});

// Forgets the finish call that drawer stored with window's presented frame: the frame is
// complete, or the drawer goes. A call another drawer stored since stays.
void d3d9PresentedFrameFinished(HWND window, const void* drawer);
