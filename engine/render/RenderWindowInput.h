#pragma once

#include <QEvent>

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
};
