#pragma once

#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class RenderSystem;

// The render window of the Direct3D 9 back-end: the device window the software device
// presents its frames to. It shows the presented frame (scaled to fit, aspect kept, when the
// window is larger, as on a full-screen window), relays mouse and key input in frame
// coordinates, and reports activation changes to its render system.
class D3D9Widget : public QWidget
{
    Q_OBJECT

public:
    // A window of renderSystem (not owned), with mouse tracking on.
    D3D9Widget(RenderSystem* renderSystem, QWidget* parent, Qt::WindowFlags flags);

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
    RenderSystem* renderSystem;
    bool active = false;
    bool updateSwallowed = false;
};
