#include "engine/render/D3D9Widget.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindowInput.h"
#include "platform/d3d9/D3D9Display.h"
#include "platform/display/X11FramePresenter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

D3D9Widget::D3D9Widget(RenderSystem* renderSystem, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), renderSystem(renderSystem)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_OpaquePaintEvent);
    direct = QGuiApplication::platformName() == QLatin1String("xcb");
    if (direct) {
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        d3d9SetFrameShower(this, [this](const QRegion& region) {
            return showPresentedParts(region);
        });
    }
}

D3D9Widget::~D3D9Widget()
{
    d3d9SetFrameShower(this, {});
}

QPaintEngine* D3D9Widget::paintEngine() const
{
    return direct ? nullptr : QWidget::paintEngine();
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

void D3D9Widget::paintEvent(QPaintEvent* e)
{
    if (direct && !redirected(nullptr)) {
        if (presentDirectly(e->region()))
            return;
        stopPresentingDirectly();
        update();
        return;
    }
    QPainter painter(this);
    d3d9PaintPresentedFrame(this, &painter);
}

bool D3D9Widget::presentDirectly(const QRegion& region)
{
    // A scaled screen (a device pixel ratio other than 1) has a window larger than the widget's
    // size: Qt's backing store knows how to fill it.
    if (devicePixelRatioF() != 1.0)
        return false;
    // A native window made again (new flags, a new parent) has a new id and needs a presenter
    // of its own.
    const auto id = std::uint32_t(winId());
    if (!presenter || presenter->windowId() != id)
        presenter = X11FramePresenter::create(qgetenv("DISPLAY"), id);
    if (!presenter)
        return false;
    const QImage* picture = presenter->picture();
    const bool resized = !picture || picture->size() != size();
    if (!presenter->setSize(size()) || !presenter->waitUntilRead())
        return false;
    // A new picture holds nothing yet: all of it is drawn and put.
    const QRegion area = resized ? QRegion(rect()) : region;
    d3d9DrawPresentedFrame(this, presenter->picture(), area);
    return presenter->put(area);
}

bool D3D9Widget::showPresentedParts(const QRegion& region)
{
    // An inactive window holds its repaints back until it is active again (see event).
    if (!direct || !active || !isVisible())
        return false;
    if (presentDirectly(region))
        return true;
    stopPresentingDirectly();
    return false;
}

void D3D9Widget::stopPresentingDirectly()
{
    d3d9SetFrameShower(this, {});
    presenter.reset();
    direct = false;
    setAttribute(Qt::WA_PaintOnScreen, false);
    setAttribute(Qt::WA_NoSystemBackground, false);
}
