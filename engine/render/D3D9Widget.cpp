#include "engine/render/D3D9Widget.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindowInput.h"
#include "platform/d3d9/D3D9Display.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

D3D9Widget::D3D9Widget(RenderSystem* renderSystem, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), renderSystem(renderSystem)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool D3D9Widget::event(QEvent* e)
{
    if (RenderWindowInput::relay(
            e, [this](const QPointF& position) { return d3d9WidgetToFrame(this, position); },
            [this](const QMouseEvent* m) { emit mouseEvent(m); },
            [this](const QKeyEvent* k) { emit keyEvent(k); }))
        return true;
    if (e->type() == QEvent::UpdateRequest) {
        if (!active) {
            updateSwallowed = true;
            return true;
        }
        updateSwallowed = false;
    }
    return QWidget::event(e);
}

void D3D9Widget::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange)
        return;
    active = isActiveWindow();
    // Qt posts no further update request while one is outstanding: hand the swallowed one
    // back, or the window would never repaint again.
    if (active && updateSwallowed)
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
    renderSystem->setWindowFocus(active);
}

void D3D9Widget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    d3d9PaintPresentedFrame(this, &painter);
}
