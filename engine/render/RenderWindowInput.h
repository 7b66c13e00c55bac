#pragma once

#include <QEvent>
#include <QPointF>

#include <functional>

class QKeyEvent;
class QMouseEvent;

// What the render windows of both back-ends relay of the events they receive.
class RenderWindowInput
{
public:
    enum Kind {
        // Not relayed (the wheel among them): the window handles it itself.
        None,
        // Relayed as mouseEvent().
        Mouse,
        // Relayed as keyEvent().
        Key
    };

    // Mouse for button presses, releases, double clicks and moves; Key for key presses and
    // releases; None for everything else.
    static Kind kindOf(QEvent::Type type);

    // Relays e when kindOf gives Mouse or Key: a mouse event goes to emitMouse with its position
    // in the game's frame as toFrame maps the window's position (the event itself when the
    // position stays, else a moved copy), a key event goes to emitKey. False for the events that
    // the window handles itself.
    static bool relay(QEvent* e, const std::function<QPointF(const QPointF&)>& toFrame,
                      const std::function<void(const QMouseEvent*)>& emitMouse,
                      const std::function<void(const QKeyEvent*)>& emitKey);

private:
    static void relayMouse(const QMouseEvent* e,
                           const std::function<QPointF(const QPointF&)>& toFrame,
                           const std::function<void(const QMouseEvent*)>& emitMouse);
};
