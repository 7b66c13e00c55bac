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
    switch (RenderWindowInput::kindOf(e->type())) {
    case RenderWindowInput::Mouse:
        relayMouseEvent(static_cast<QMouseEvent*>(e));
        return true;
    case RenderWindowInput::Key:
        emit keyEvent(static_cast<QKeyEvent*>(e));
        return true;
    case RenderWindowInput::None:
        break;
    }
    return QGLWidget::event(e);
}

// Positions reach the listeners in frame coordinates, also when the frame is scaled to fit a
// larger window.
void OpenGLWidget::relayMouseEvent(QMouseEvent* e)
{
    const QRect target = frameRect();
    if (target == rect() || target.isEmpty()) {
        emit mouseEvent(e);
        return;
    }
    const QSize frame = gameFrameSize(renderSystem);
    const QPointF position((e->localPos().x() - target.x()) * frame.width() / target.width(),
                           (e->localPos().y() - target.y()) * frame.height() / target.height());
    QMouseEvent mapped(e->type(), position, e->windowPos(), e->screenPos(), e->button(),
                       e->buttons(), e->modifiers(), e->source());
    mapped.setTimestamp(e->timestamp());
    emit mouseEvent(&mapped);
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
