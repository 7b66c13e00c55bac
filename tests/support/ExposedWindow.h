#pragma once

// Waiting for a window on a real X server (Xvfb) to be shown: only an exposed window paints,
// and an OpenGL window draws only then.

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

// Processes events until the window is exposed on the X server, for at most thirty seconds (a
// busy server answers late; an exposure that comes ends the wait at once); whether it was.
inline bool waitUntilExposed(QWidget* window)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (window->windowHandle() && window->windowHandle()->isExposed())
            return true;
    }
    return false;
}
