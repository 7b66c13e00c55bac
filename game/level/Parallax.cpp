#include "game/level/Parallax.h"

#include "engine/gui/Button.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/Widget.h"

namespace {

const float screenWidth = 1024.0f;
// Pixels per second the widest layer moves for each unit of direction.
const float scrollSpeed = 200.0f;
// The pointer scrolls at the side edges only above the interface panel.
const float edgeLimitY = 580.0f;
const float leftEdge = 50.0f;
const float rightEdge = 974.0f;
const int keyScrollLeft = 0x41;  // 'A'
const int keyScrollRight = 0x53; // 'S'

} // namespace

Parallax::Parallax(Widget* levelRoot, const QList<Widget*>& backgrounds)
    : backgrounds(backgrounds)
    , scrollBar(levelRoot ? qobject_cast<ScrollBar*>(levelRoot->findWidget(QStringLiteral("gui_scroll_bar")))
                          : nullptr)
{
    connectScrollBar();
    setUpRange();
    if (scrollBar) {
        // The scroll bar announces a new value only in its next update: place the layers now.
        scrollBar->setValue(0.5f);
        calcBackgroundOffsets();
    }
    update(0.0f);
}

void Parallax::connectScrollBar()
{
    if (!scrollBar)
        return;
    connect(scrollBar, &ScrollBar::valueChanged, this, &Parallax::calcBackgroundOffsets);
    for (Button* arrow : {scrollBar->getDecreaseButton(), scrollBar->getIncreaseButton()}) {
        if (!arrow)
            continue;
        connect(arrow, &Button::pressed, this, &Parallax::disbleScroll);
        connect(arrow, &Button::released, this, &Parallax::enableScroll);
    }
}

// The last background decides how far the level scrolls; without one, or with one no wider
// than the screen, the range is 0 and the level stays still.
void Parallax::setUpRange()
{
    const float width = backgrounds.isEmpty() ? 0.0f : backgrounds.last()->getWidth();
    range = width > screenWidth ? width - screenWidth : 0.0f;
    if (scrollBar)
        scrollBar->setSliderSize(range > 0.0f ? screenWidth / width : 1.0f);
}

void Parallax::update(float deltaTime)
{
    if (!active)
        return;
    if (!scrollEnabled) {
        scrollRequest = 0;
        return;
    }
    const int direction = scrollRequest != 0 ? scrollRequest * 2 : directionFromPointerAndKeys();
    if (direction != 0 && range > 0.0f && scrollBar) {
        scrollBar->setValue(scrollBar->getValue() + float(direction) * scrollSpeed * deltaTime / range);
        calcBackgroundOffsets();
    }
    scrollRequest = 0;
}

// An edge and the opposite key cancel out, and so do both keys.
int Parallax::directionFromPointerAndKeys() const
{
    int direction = 0;
    const Float2 pointer = GUIManager::getMousePosition();
    if (pointer.y < edgeLimitY) {
        if (pointer.x < leftEdge)
            direction = -1;
        else if (pointer.x >= rightEdge)
            direction = 1;
    }
    if (GUIManager::isKeyDown(keyScrollLeft))
        --direction;
    if (GUIManager::isKeyDown(keyScrollRight))
        ++direction;
    return direction;
}

void Parallax::calcBackgroundOffsets()
{
    const float value = getScrollValue();
    for (Widget* background : backgrounds) {
        const float width = background->getWidth();
        if (width > screenWidth)
            background->setX(-(width - screenWidth) * value);
    }
}

float Parallax::getScrollValue() const
{
    return scrollBar ? scrollBar->getValue() : 0.5f;
}

Widget* Parallax::getBackground(unsigned int index) const
{
    return index < unsigned(backgrounds.size()) ? backgrounds.at(int(index)) : nullptr;
}

void Parallax::setScrollDirection(int direction)
{
    scrollRequest = direction;
}

float Parallax::getRange() const
{
    return range;
}

ScrollBar* Parallax::getScrollBar() const
{
    return scrollBar;
}

void Parallax::disbleScroll()
{
    scrollEnabled = false;
}

void Parallax::enableScroll()
{
    scrollEnabled = true;
}

void Parallax::showPopupBackground(QString backgroundId)
{
    const bool popupShown = !backgroundId.isEmpty();
    for (Widget* background : backgrounds)
        background->setEnabled(!popupShown);
    active = !popupShown;
}
