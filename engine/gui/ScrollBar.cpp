/*
 * Turns held buttons, clicks on the track and slider drags into one value between a minimum and a
 * maximum, and places the slider to match. The event handlers and setters mostly record what
 * happened and set dirty; update then applies the button speed, the drag and the page, clamps the
 * result, moves the slider and emits valueChanged. A change made through a setter is therefore
 * announced by a later update, not by the setter. Without a slider update does nothing and dirty
 * stays set, so earlier changes take effect once a slider is there.
 */
#include "engine/gui/ScrollBar.h"

#include "engine/gui/Button.h"
#include "engine/gui/StretchBar.h"

#include <QMouseEvent>

#include <cmath>

namespace {

// Differences below this count as none: an empty range, a slider that fills the bar, no speed.
const float epsilon = 1e-6f;

} // namespace

ScrollBar::ScrollBar(const QString& id, int layer, Widget* parent)
    : Panel(id, layer, parent)
{
}

// The track sprite does not animate: Panel::update is not called.
void ScrollBar::update(float dt)
{
    if (!dirty || !slider)
        return;
    // A held button that is gone sends no release: it no longer moves the value.
    if (!decreaseButton)
        decreasing = false;
    if (!increaseButton)
        increasing = false;
    // The decrease button wins when both are held. Only a pass without a held button clears dirty,
    // so a held button keeps the value moving on every update without further events.
    float speed = 0.0f;
    if (decreasing)
        speed = -stepSize;
    else if (increasing)
        speed = stepSize;
    else
        dirty = false;
    // stepSize is a speed in value units per second: 50 with a dt of 0.02 moves the value by 1.
    if (std::fabs(speed) >= epsilon)
        value += speed * dt;

    const float trackLength = track();
    if (dragging) {
        const float moved = isHorizontal() ? dragPoint.x - lastDragPoint.x : dragPoint.y - lastDragPoint.y;
        // The movement is used up here, so the next update does not add it again.
        lastDragPoint = dragPoint;
        // Pixels become value units: on a track of 80 pixels with a range of 0 to 40, a drag of 8
        // pixels adds 4. A slider that fills the bar leaves no track to divide by.
        if (std::fabs(trackLength) >= epsilon)
            value += (maximum - minimum) * moved / trackLength;
    }
    // Clamping comes after all three sources of change, so none of them can push the value out of
    // the range.
    value = clamped(pagedValue(trackLength));
    if (value == shownValue)
        return;
    shownValue = value;
    moveSlider(trackLength);
    // Emitted last, with the slider already moved: a handler reads the new state, and no member is
    // touched after it if it deletes the scroll bar.
    emit valueChanged(value);
}

// The event stays accepted as handleEvent set it: a press here ends its delivery and makes
// the scroll bar the captured widget.
void ScrollBar::mousePressEvent(QMouseEvent* e)
{
    if (!slider)
        return;
    const Float2 origin = getAbsolutePosition();
    // Moved from screen coordinates into the bar's own, to be comparable with localPos().
    const QRectF sliderRect = slider->getAbsoluteBoundingRect().translated(-origin.x, -origin.y);
    const QPointF position = e->localPos();
    if (sliderRect.contains(position)) {
        dragging = true;
        // Both points start at the press, so grabbing the slider does not make it jump.
        dragPoint = lastDragPoint = Float2{float(position.x()), float(position.y())};
        setGrabbingMouse(true);
    } else if (isHorizontal()) {
        (sliderRect.left() > position.x() ? pageDecrease : pageIncrease) = true;
    } else {
        (sliderRect.top() > position.y() ? pageDecrease : pageIncrease) = true;
    }
    dirty = true;
}

void ScrollBar::mouseReleaseEvent(QMouseEvent*)
{
    dragging = false;
    setGrabbingMouse(false);
}

void ScrollBar::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging)
        return;
    dragPoint = Float2{float(e->localPos().x()), float(e->localPos().y())};
    dirty = true;
}

float ScrollBar::getValue() const
{
    return value;
}

void ScrollBar::setValue(float newValue)
{
    value = clamped(newValue);
    dirty = true;
}

float ScrollBar::getMinimum() const
{
    return minimum;
}

void ScrollBar::setMinimum(float newMinimum)
{
    // NaN compares false with everything, so it would slip through the limit below and become the
    // minimum.
    if (std::isnan(newMinimum))
        return;
    // A minimum above the maximum stops at the maximum, so the range may become empty but never
    // inverted.
    minimum = newMinimum > maximum ? maximum : newMinimum;
    if (value < minimum)
        value = minimum;
    dirty = true;
}

float ScrollBar::getMaximum() const
{
    return maximum;
}

void ScrollBar::setMaximum(float newMaximum)
{
    if (std::isnan(newMaximum))
        return;
    maximum = newMaximum < minimum ? minimum : newMaximum;
    if (value > maximum)
        value = maximum;
    dirty = true;
}

void ScrollBar::setRange(float newMinimum, float newMaximum)
{
    // The bound that makes room goes first. From 0 to 10 towards 20 to 30, setting the minimum
    // first would stop it at 10; raising the maximum to 30 lets it reach 20.
    if (newMinimum > maximum) {
        setMaximum(newMaximum);
        setMinimum(newMinimum);
    } else {
        setMinimum(newMinimum);
        setMaximum(newMaximum);
    }
}

float ScrollBar::getStepSize() const
{
    return stepSize;
}

void ScrollBar::setStepSize(float newStepSize)
{
    stepSize = newStepSize;
    dirty = true;
}

StretchBar* ScrollBar::getSlider() const
{
    return slider;
}

void ScrollBar::setSlider(StretchBar* newSlider)
{
    slider = newSlider;
    if (slider) {
        // The slider takes over the bar's present state, whatever its own was.
        slider->setVisible(isVisible());
        slider->setEnabled(isEnabled());
    }
    dirty = true;
}

Button* ScrollBar::getDecreaseButton() const
{
    return decreaseButton;
}

void ScrollBar::setDecreaseButton(Button* button)
{
    replaceButton(decreaseButton, decreasing, button, SLOT(decreasePressed()),
                  SLOT(decreaseReleased()));
}

Button* ScrollBar::getIncreaseButton() const
{
    return increaseButton;
}

void ScrollBar::setIncreaseButton(Button* button)
{
    replaceButton(increaseButton, increasing, button, SLOT(increasePressed()),
                  SLOT(increaseReleased()));
}

void ScrollBar::setPageStep(float step)
{
    if (!slider)
        return;
    const float range = maximum - minimum;
    // The slider covers the same share of the bar as the step does of the range: a step of 50 in 0
    // to 200 makes it 25 long on a bar of 100. An empty range gives a slider that fills the bar.
    const float ratio = std::fabs(range) < epsilon ? 1.0f : step / range;
    setStepSize(step);
    if (isHorizontal())
        slider->setWidth(getWidth() * ratio);
    else
        slider->setHeight(getHeight() * ratio);
    dirty = true;
}

void ScrollBar::setSliderSize(float fraction)
{
    // The range cancels out again in setPageStep: 0.25 of a range of 200 is a step of 50, which
    // gives the ratio 0.25.
    setPageStep(fraction * (maximum - minimum));
}

void ScrollBar::decreasePressed()
{
    setHeld(decreaseButton, decreasing, true);
}

void ScrollBar::decreaseReleased()
{
    setHeld(decreaseButton, decreasing, false);
}

void ScrollBar::increasePressed()
{
    setHeld(increaseButton, increasing, true);
}

void ScrollBar::increaseReleased()
{
    setHeld(increaseButton, increasing, false);
}

// The held button keeps the mouse until its release, wherever the pointer goes.
void ScrollBar::setHeld(Button* button, bool& flag, bool held)
{
    // The flag is the caller's decreasing or increasing. A release need not set dirty, because
    // update leaves it set while a button is held.
    flag = held;
    if (held)
        dirty = true;
    if (button)
        button->setGrabbingMouse(held);
}

bool ScrollBar::isHorizontal() const
{
    // The slider's alignment decides the direction of the whole bar, so callers must make sure
    // that there is a slider first.
    return slider->getAlignment() == StretchBar::Horizontal;
}

float ScrollBar::lengthOf(const Widget* widget) const
{
    return isHorizontal() ? widget->getWidth() : widget->getHeight();
}

float ScrollBar::track() const
{
    // The distance the slider can travel: a bar of 100 with a slider of 20 leaves 80.
    return lengthOf(this) - lengthOf(slider);
}

// Written so that NaN also gives the minimum.
float ScrollBar::clamped(float v) const
{
    if (!(v > minimum))
        return minimum;
    return v >= maximum ? maximum : v;
}

// A page moves the slider by its own length.
float ScrollBar::pagedValue(float trackLength)
{
    if (!pageDecrease && !pageIncrease)
        return value;
    // With a slider of 25 on a track of 75 a page is a third of the range. Without a track the
    // page is 0.
    const float fraction = std::fabs(trackLength) >= epsilon ? lengthOf(slider) / trackLength : 0.0f;
    const float page = (maximum - minimum) * fraction;
    const float paged = pageDecrease ? value - page : value + page;
    // Cleared after one use, so a press moves one page however long it is held.
    pageDecrease = pageIncrease = false;
    return paged;
}

// The slider's leading edge runs from 0 to the track's length.
void ScrollBar::moveSlider(float trackLength)
{
    const float range = maximum - minimum;
    // The reverse of the drag conversion: 30 in a range of 0 to 40 on a track of 80 puts the
    // slider at 60. An empty range puts it at the start.
    const float position = std::fabs(range) >= epsilon ? (value - minimum) * trackLength / range : 0.0f;
    if (isHorizontal())
        slider->setX(position);
    else
        slider->setY(position);
}

void ScrollBar::replaceButton(QPointer<Button>& slot, bool& held, Button* button,
                              const char* pressedSlot, const char* releasedSlot)
{
    // Disconnecting first also keeps the connections single when the same button is set again.
    if (slot) {
        disconnect(slot, SIGNAL(pressed(int)), this, pressedSlot);
        disconnect(slot, SIGNAL(released(int)), this, releasedSlot);
    }
    // The release of a button held while it is replaced no longer arrives.
    if (slot != button && held)
        setHeld(slot, held, false);
    // Assigned only after setHeld, which needs the old button to release its mouse grab.
    slot = button;
    if (button) {
        button->setVisible(isVisible());
        button->setEnabled(isEnabled());
        connect(button, SIGNAL(pressed(int)), this, pressedSlot);
        connect(button, SIGNAL(released(int)), this, releasedSlot);
    }
    dirty = true;
}
