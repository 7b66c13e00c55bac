#pragma once

#include <QImage>
#include <QObject>

class QWidget;

// What a window showing presented frames (d3d9PaintPresentedFrame) shows, as the window
// system's copy of it receives the window's paint events: each event's region painted into an
// image of the window's size (red until first painted), with a count of the events and of the
// area they repainted.
class PaintedCopy : public QObject
{
public:
    explicit PaintedCopy(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The window's presented frame painted whole, independently of what the window keeps of
    // it: the whole frame scaled by a scaler of its own into the target rectangle, black bars
    // around.
    static QImage fullRepaint(QWidget* window);

    QWidget* window;
    QImage image;
    int paints = 0;
    qint64 area = 0;
};
