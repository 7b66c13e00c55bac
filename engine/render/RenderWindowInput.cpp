#include "engine/render/RenderWindowInput.h"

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
