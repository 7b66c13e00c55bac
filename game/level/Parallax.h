#pragma once

#include <QList>
#include <QObject>
#include <QString>

class ScrollBar;
class Widget;

// Horizontal scrolling of a level wider than the screen. The scroll bar "gui_scroll_bar" holds
// the position from 0 (left end) to 1 (right end); every background layer wider than the screen
// slides by its own excess width, which gives the parallax effect. The level scrolls by the
// scroll bar, by the pointer resting at a side edge above the interface panel, by the keys 'A'
// and 'S', and by one-frame requests of the hint handler; not while a popup background shows.
class Parallax : public QObject
{
    Q_OBJECT

public:
    // Scrolls the backgrounds (not owned) by the scroll bar found under levelRoot, starting in
    // the middle of the level. A last background no wider than the screen does not scroll.
    Parallax(Widget* levelRoot, const QList<Widget*>& backgrounds);

    // Scrolls by the pending request, or else by the pointer at an edge and the keys.
    void update(float deltaTime);

    // The scroll position, 0 to 1 (0.5 without a scroll bar).
    float getScrollValue() const;
    // The background at that position of the list, null when out of range.
    Widget* getBackground(unsigned int index) const;
    // A request for the next update only: -1 scrolls left, +1 right, at twice the usual speed.
    void setScrollDirection(int direction);
    // Width in pixels the widest layer can move, 0 for a level that does not scroll.
    float getRange() const;
    // The scroll bar, null when the tree has none.
    ScrollBar* getScrollBar() const;

public slots:
    // Places every background wider than the screen by the scroll position.
    void calcBackgroundOffsets();
    // Pause and resume edge and key scrolling while a scroll-bar arrow is held.
    void disbleScroll();
    void enableScroll();
    // A non-empty id: the backgrounds are disabled and the level stops scrolling until an
    // empty id brings them back.
    void showPopupBackground(QString backgroundId);

private:
    int directionFromPointerAndKeys() const;
    void connectScrollBar();
    void setUpRange();

    QList<Widget*> backgrounds;
    bool active = true;
    ScrollBar* scrollBar = nullptr;
    float range = 0.0f;
    bool scrollEnabled = true;
    int scrollRequest = 0;
};
