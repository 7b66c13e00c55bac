/*
 * Sorts the events a render window receives into mouse, keyboard and the rest, and hands the first
 * two to the caller's callbacks. The event type alone decides the kind, and the casts to the
 * concrete event classes rest on that. Nothing is stored between calls.
 */
#include "engine/render/RenderWindowInput.h"

#include <QKeyEvent>
#include <QMouseEvent>

RenderWindowInput::Kind RenderWindowInput::kindOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return Mouse;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return Key;
    default:
        return None;
    }
}

bool RenderWindowInput::relay(QEvent* e, const std::function<QPointF(const QPointF&)>& toFrame,
                              const std::function<void(const QMouseEvent*)>& emitMouse,
                              const std::function<void(const QKeyEvent*)>& emitKey)
{
    switch (kindOf(e->type())) {
    case Mouse:
        relayMouse(static_cast<QMouseEvent*>(e), toFrame, emitMouse);
        return true;
    case Key:
        emitKey(static_cast<QKeyEvent*>(e));
        return true;
    case None:
        break;
    }
    return false;
}

void RenderWindowInput::relayMouse(const QMouseEvent* e,
                                   const std::function<QPointF(const QPointF&)>& toFrame,
                                   const std::function<void(const QMouseEvent*)>& emitMouse)
{
    const QPointF framePosition = toFrame(e->localPos());
    if (framePosition == e->localPos()) {
        emitMouse(e);
        return;
    }
    // Only the local position is replaced. The copy lives on the stack, so emitMouse must not keep
    // the pointer after it returns.
    QMouseEvent mapped(e->type(), framePosition, e->windowPos(), e->screenPos(), e->button(),
                       e->buttons(), e->modifiers(), e->source());
    // The constructor takes no timestamp, so it is carried over separately.
    mapped.setTimestamp(e->timestamp());
    emitMouse(&mapped);
}
