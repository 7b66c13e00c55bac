#pragma once

#include <QWidget>

#include <memory>

class QKeyEvent;
class QMouseEvent;
class RenderSystem;
class X11FramePresenter;

// The render window of the Direct3D 9 back-end: the device window the software device
// presents its frames to. It shows the presented frame (scaled to fit, aspect kept, when the
// window is larger, as on a full-screen window), relays mouse and key input in frame
// coordinates, and reports activation changes to its render system.
//
// On X11 the window puts its picture on the server itself, from shared memory over a
// connection of its own to DISPLAY (an X11FramePresenter): a paint then costs no backing
// store, no round trip to the server and no wake of Qt's X event thread. While it is active,
// the parts of a frame that changed are put as the frame is presented, with no paint event.
// Where that is not to be had (no shared memory, DISPLAY naming another server, a device pixel
// ratio other than 1), and when the window is grabbed, it paints through Qt as any widget does.
class D3D9Widget : public QWidget
{
    Q_OBJECT

public:
    // A window of renderSystem (not owned), with mouse tracking on.
    D3D9Widget(RenderSystem* renderSystem, QWidget* parent, Qt::WindowFlags flags);
    ~D3D9Widget() override;

    // None while the window puts its picture on the server itself.
    QPaintEngine* paintEngine() const override;

signals:
    void mouseEvent(const QMouseEvent* e);
    void keyEvent(const QKeyEvent* e);

protected:
    // Relays mouse presses, releases, double clicks and moves (positions mapped to the frame)
    // and key presses and releases; swallows update requests while the window is inactive
    // and delivers the last one once it is active again.
    bool event(QEvent* e) override;

    // On an activation change, reports the window's real active state to the render system.
    void changeEvent(QEvent* e) override;

    // Shows the frame last presented to this window.
    void paintEvent(QPaintEvent* e) override;

private:
    // Puts the region of the picture on the window; false when the window cannot present
    // itself (no X11 with shared memory): it paints through Qt from then on.
    bool presentDirectly(const QRegion& region);
    void stopPresentingDirectly();
    // Shows the region of a frame just presented at once; false when it is to be repainted.
    bool showPresentedParts(const QRegion& region);

    std::unique_ptr<X11FramePresenter> presenter;
    bool direct = false;
    RenderSystem* renderSystem;
    bool active = false;
    bool updateSwallowed = false;
};
