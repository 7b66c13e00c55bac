#include "engine/render/OpenGLWidget.h"

#include "engine/core/PlatformManager.h"
#include "engine/render/OpenGLRenderSystem.h"
#include "engine/render/RenderWindowInput.h"
#include "platform/d3d9/D3D9Display.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

QSize gameFrameSize(const OpenGLRenderSystem* system)
{
    const DisplaySettings settings = system->getDisplaySettings();
    return QSize(settings.width, settings.height);
}

} // namespace

OpenGLWidget::OpenGLWidget(OpenGLRenderSystem* renderSystem, const QGLFormat& format,
                           bool fullScreen, int width, int height, QWidget* parent,
                           Qt::WindowFlags flags)
    : QGLWidget(makeContext(format, fullScreen, width, height), parent, nullptr, flags),
      renderSystem(renderSystem)
{
    setMouseTracking(true);
}

QGLContext* OpenGLWidget::makeContext(const QGLFormat& format, bool fullScreen, int width,
                                      int height)
{
    if (QGLContext* context = PlatformManager::createGLContext(format, fullScreen, width, height))
        return context;
    return new QGLContext(format);
}

// The same fit as the software device's window: the frame scaled with its aspect kept.
QRect OpenGLWidget::frameRect() const
{
    return d3d9FrameTargetRect(gameFrameSize(renderSystem), size());
}

bool OpenGLWidget::event(QEvent* e)
{
    if (RenderWindowInput::relay(
            e, [this](const QPointF& position) { return toFrame(position); },
            [this](const QMouseEvent* m) { emit mouseEvent(m); },
            [this](const QKeyEvent* k) { emit keyEvent(k); }))
        return true;
    return QGLWidget::event(e);
}

// Positions reach the listeners in frame coordinates, also when the frame is scaled to fit a
// larger window.
QPointF OpenGLWidget::toFrame(const QPointF& position) const
{
    const QRect target = frameRect();
    if (target == rect() || target.isEmpty())
        return position;
    const QSize frame = gameFrameSize(renderSystem);
    return QPointF((position.x() - target.x()) * frame.width() / target.width(),
                   (position.y() - target.y()) * frame.height() / target.height());
}

// The state is read from the window rather than flipped on each change, so a missed or
// repeated notification never inverts it.
void OpenGLWidget::changeEvent(QEvent* e)
{
    if (e->type() != QEvent::ActivationChange)
        return;
    active = isActiveWindow();
    renderSystem->setWindowFocus(active);
}

void OpenGLWidget::paintGL()
{
    renderSystem->setupProjection();
    renderSystem->renderFrame();
}
