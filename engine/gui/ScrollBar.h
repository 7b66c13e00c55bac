#pragma once

#include "engine/gui/Panel.h"

#include <QPointer>

class Button;
class StretchBar;

// A panel (its sprite is the track) that holds a value between a minimum and a maximum and
// shows it as the position of a slider along the track. The value changes while the decrease
// or increase button is held (by the step size per second), while the slider is dragged, and
// by one page (the slider's own length) per click on the track beside the slider. Each update
// in which the value changed moves the slider and emits valueChanged.
//
// The slider, a StretchBar whose alignment makes the scroll bar horizontal or vertical, and the
// two Buttons are ordinary children of the scroll bar; it only refers to them. Without a
// slider the scroll bar is inert: the value can be set, but nothing moves and nothing is
// announced. A missing button only takes its own part away.
class ScrollBar : public Panel
{
    Q_OBJECT

public:
    // A scroll bar of range 0..0, value 0, step size 0.1, without parts.
    ScrollBar(const QString& id, int layer, Widget* parent);

    // Moves the value while a button is held, applies drags and page clicks, then moves the
    // slider and announces the value when it changed. Costs one test while nothing happened.
    void update(float dt) override;

    // A press on the slider starts a drag (the slider must let presses through); a press on
    // the track beside it asks for one page towards the press.
    void mousePressEvent(QMouseEvent* e) override;
    // Ends a drag.
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Follows the pointer while dragging.
    void mouseMoveEvent(QMouseEvent* e) override;

    // The current value, within minimum..maximum.
    virtual float getValue() const;
    // Stores the value clamped to the range (NaN gives the minimum); the next update announces
    // it.
    virtual void setValue(float value);

    // The lower bound; a minimum above the maximum becomes the maximum. The value follows. A
    // bound that is not a number is ignored: the value would never be a number again.
    virtual float getMinimum() const;
    virtual void setMinimum(float minimum);

    // The upper bound; a maximum below the minimum becomes the minimum. The value follows. A
    // bound that is not a number is ignored.
    virtual float getMaximum() const;
    virtual void setMaximum(float maximum);

    // Sets both bounds so that a consistent pair (minimum <= maximum) takes effect whatever
    // the current range; a minimum above the maximum becomes the maximum.
    virtual void setRange(float minimum, float maximum);

    // The change of the value per second while a button is held.
    virtual float getStepSize() const;
    virtual void setStepSize(float stepSize);

    // The slider; null when none (the scroll bar is then inert).
    virtual StretchBar* getSlider() const;
    // Refers to the slider (null: none), which takes the scroll bar's visibility and state.
    virtual void setSlider(StretchBar* slider);

    // The buttons that move the value down and up while held; null when none.
    virtual Button* getDecreaseButton() const;
    virtual void setDecreaseButton(Button* button);
    virtual Button* getIncreaseButton() const;
    virtual void setIncreaseButton(Button* button);

    // Sets the step size to step (in value units) and makes the slider the same fraction of
    // the scroll bar's length as step is of the range (all of it for an empty range). Nothing
    // without a slider.
    virtual void setPageStep(float step);

    // The same for the fraction of the range that the view shows: a page step of
    // fraction x (maximum - minimum).
    virtual void setSliderSize(float fraction);

signals:
    // The value changed to value; emitted by the update that moved the slider.
    void valueChanged(float value);

public slots:
    // Connected to the decrease button's pressed(int) and released(int): the value moves down
    // while it is held, and the button keeps the mouse meanwhile.
    void decreasePressed();
    void decreaseReleased();

    // The same for the increase button.
    void increasePressed();
    void increaseReleased();

private:
    bool isHorizontal() const;
    // The length of a widget along the scroll bar's axis.
    float lengthOf(const Widget* widget) const;
    // The scroll bar's length minus the slider's: how far the slider's edge can move.
    float track() const;
    float clamped(float value) const;
    // The value after a pending page click; clears the request.
    float pagedValue(float trackLength);
    void moveSlider(float trackLength);
    // Notes a button held or released: flag follows, and the button grabs the mouse meanwhile.
    void setHeld(Button* button, bool& flag, bool held);
    // Swaps the button in slot for button, moving the pressed and released connections; a
    // replaced button that was held (held) counts as released.
    void replaceButton(QPointer<Button>& slot, bool& held, Button* button, const char* pressedSlot,
                       const char* releasedSlot);

    float shownValue = 0.0f;
    float value = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float stepSize = 0.1f;
    QPointer<StretchBar> slider;
    QPointer<Button> decreaseButton;
    QPointer<Button> increaseButton;
    bool decreasing = false;
    bool increasing = false;
    bool dragging = false;
    bool dirty = true;
    Float2 lastDragPoint;
    Float2 dragPoint;
    bool pageDecrease = false;
    bool pageIncrease = false;
};
