#pragma once

#include <QGLWidget>

class OpenGLRenderSystem;
class QGLContext;
class QKeyEvent;
class QMouseEvent;

// The render window of the OpenGL back-end: a QGLWidget whose paintGL() runs the engine's
// frame. A frame smaller than the window (the 1024 x 768 frame on a full-screen window) is
// drawn scaled to fit with its aspect ratio kept, centred, with black bars, and mouse
// positions are mapped back to the frame. It relays mouse and key input and reports
// activation changes to its render system.
class OpenGLWidget : public QGLWidget
{
    Q_OBJECT

public:
    // A window of renderSystem (not owned) with mouse tracking on. Its context comes from the
    // platform layer for the format, the full-screen flag and the size; without a platform
    // layer it is a plain context of the format.
    OpenGLWidget(OpenGLRenderSystem* renderSystem, const QGLFormat& format, bool fullScreen,
                 int width, int height, QWidget* parent, Qt::WindowFlags flags);

    // The part of the window the frame of the current display settings fills, in widget
    // coordinates: the whole window when the sizes agree.
    QRect frameRect() const;

signals:
    void mouseEvent(const QMouseEvent* e);
    void keyEvent(const QKeyEvent* e);

protected:
    // Relays mouse presses, releases, double clicks and moves (positions mapped to the frame)
    // and key presses and releases; the wheel and every other event go to QGLWidget.
    bool event(QEvent* e) override;

    // On an activation change, reports the window's real active state to the render system.
    void changeEvent(QEvent* e) override;

    // Sets up the projection and runs one frame of the render system.
    void paintGL() override;

private:
    static QGLContext* makeContext(const QGLFormat& format, bool fullScreen, int width,
                                   int height);
    // A position in the window as a position in the game's frame.
    QPointF toFrame(const QPointF& position) const;

    OpenGLRenderSystem* renderSystem;
    bool active = false;
};
