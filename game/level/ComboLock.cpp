/*
 * Runs a lock of number wheels as a small state machine driven by update. The constructor walks
 * the level's tree, and visit collects the wheels and gives each pair of arrows the index of its
 * wheel. Arrow clicks just set flags; the next update turns them into a roll, moves the wheels and
 * compares their digits with the combination. While rolling is -1 no wheel turns, and once done is
 * set update does nothing more.
 */
#include "game/level/ComboLock.h"

#include "engine/core/Helpers.h"
#include "engine/gui/Button.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetTreeWalker.h"
#include "game/content/PlayerProfile.h"
#include "game/level/HintHandler.h"

namespace {

const char* const tumblerId = "level_1_2_tumbler";
const char* const upArrowId = "level_1_2_arrow_up";
const char* const downArrowId = "level_1_2_arrow_down";
// The names of the digit widgets for the wheel positions -3 to 12.
const char* const digitNames[] = {"7a", "8a", "9a", "0", "1", "2", "3", "4",
                                  "5", "6", "7", "8", "9", "0b", "1b", "2b"};
const int firstPosition = -3;
const int positionCount = 16;
// Seconds of one turn and the pixels between two digits of a wheel.
const float rollDuration = 0.2f;
const float digitSpacing = 48.0f;
// A wheel shows its digit and the two above and below it.
const int visibleReach = 2;

} // namespace

ComboLock::ComboLock(Widget* levelRoot, PlayerProfile* profile, HintHandler* hintHandler)
    : profile(profile)
    , hintHandler(hintHandler)
    , done(profile && profile->comboLockDone())
{
    if (levelRoot)
        WidgetTreeWalker(this).walk(levelRoot);
    update(0.0f);
}

void ComboLock::visit(Widget* widget, int)
{
    const QString id = widget->getId();
    if (id == QLatin1String(tumblerId)) {
        tumblers.append({widget, 0});
        return;
    }
    auto* button = qobject_cast<Button*>(widget);
    if (!button)
        return;
    // The up arrow takes the current number and the down arrow takes it and then advances it, so
    // the first pair shares 0 and the second 1. This relies on the up arrow coming before the down
    // arrow in tree order.
    if (id == QLatin1String(upArrowId)) {
        button->setButtonId(nextButtonId);
        connect(button, &Button::clicked, this, &ComboLock::upButtonClicked);
    } else if (id == QLatin1String(downArrowId)) {
        button->setButtonId(nextButtonId++);
        connect(button, &Button::clicked, this, &ComboLock::downButtonClicked);
    }
}

void ComboLock::visitConst(const Widget*, int)
{
}

void ComboLock::upButtonClicked(int buttonId)
{
    upClicked = true;
    clickedTumbler = buttonId;
}

void ComboLock::downButtonClicked(int buttonId)
{
    downClicked = true;
    clickedTumbler = buttonId;
}

void ComboLock::update(float deltaTime)
{
    if (done)
        return;
    // A turn starts in one update and advances from the next one on, so its first frame still
    // shows the wheel at rest. If both flags are set, up wins.
    if (rolling < 0) {
        if (upClicked)
            startRoll(-1);
        else if (downClicked)
            startRoll(1);
    } else {
        advanceRoll(deltaTime);
    }
    // The wheels are placed before the check because, once open has set done, no later update
    // would move them to their final digits.
    placeTumblers();
    if (readValue() == Combination)
        open();
    // The flags are cleared even while a wheel turns, so a click made during a turn is not kept
    // for afterwards.
    upClicked = false;
    downClicked = false;
}

// Turning up (direction -1) slides the wheel upwards and brings the digit below the shown ones
// into view; turning down the one above. An arrow of no tumbler turns nothing.
void ComboLock::startRoll(int direction)
{
    if (clickedTumbler < 0 || clickedTumbler >= tumblers.size())
        return;
    rollDirection = direction;
    rolling = clickedTumbler;
    rollTime = rollDuration;
    rollOffset = direction * digitSpacing;
    const Tumbler& turning = tumblers.at(rolling);
    // Turning up from 9 brings in position 9 + 3 = 12 and turning down from 0 brings in 0 - 3 =
    // -3, the two ends of the digit strip.
    if (Widget* entering = findDigit(turning.tumbler, turning.digit - 3 * direction))
        entering->setActive(true);
    if (Widget* leaving = findDigit(turning.tumbler, turning.digit + 3 * direction))
        leaving->setActive(false);
}

// At the end of a turn the wheel reads the next digit, wrapping from 9 to 0 and from 0 to 9.
void ComboLock::advanceRoll(float deltaTime)
{
    rollTime -= deltaTime;
    if (rollTime > 0.0f)
        return;
    rollTime = 0.0f;
    Tumbler& turned = tumblers[rolling];
    // Adding 10 keeps the remainder from going negative: 0 turned down gives (0 - 1 + 10) % 10 =
    // 9, and 9 turned up gives (9 + 1 + 10) % 10 = 0.
    turned.digit = (turned.digit - rollDirection + 10) % 10;
    // A wrap from 9 to 0 moves the wheel from about y -480 back to 0. Positions -2 to 2 carry the
    // same digits as 8 to 12, so the jump does not show.
    showDigitsAround(turned.tumbler, turned.digit);
    rolling = -1;
}

void ComboLock::placeTumblers()
{
    for (int i = 0; i < tumblers.size(); ++i) {
        // rollTime counts down, so the slide grows from 0 to rollOffset. Halfway through an up
        // turn from 3 it is -24, which puts the wheel at -24 - 144 = -168.
        const float slide = i == rolling ? lerp(0.0f, rollOffset, 1.0f - rollTime / rollDuration) : 0.0f;
        tumblers.at(i).tumbler->setY(slide - digitSpacing * tumblers.at(i).digit);
    }
}

// The digits in tumbler order as one decimal number.
int ComboLock::readValue() const
{
    int value = 0;
    for (const Tumbler& tumbler : tumblers)
        value = value * 10 + tumbler.digit;
    return value;
}

void ComboLock::open()
{
    // Set before the signal goes out, so a slot that calls isDone already gets true.
    done = true;
    if (profile)
        profile->setComboLockDone(true);
    if (hintHandler)
        hintHandler->setPuzzleActive(false);
    emit complete();
}

void ComboLock::popupShown()
{
    for (const Tumbler& tumbler : tumblers)
        showDigitsAround(tumbler.tumbler, tumbler.digit);
    if (hintHandler && !done)
        hintHandler->setPuzzleActive(true);
}

void ComboLock::popupClosed()
{
    if (hintHandler)
        hintHandler->setPuzzleActive(false);
}

bool ComboLock::isDone() const
{
    return done;
}

int ComboLock::tumblerCount() const
{
    return tumblers.size();
}

int ComboLock::digitOf(int index) const
{
    return index >= 0 && index < tumblers.size() ? tumblers.at(index).digit : -1;
}

int ComboLock::rollingTumbler() const
{
    return rolling;
}

Widget* ComboLock::findDigit(Widget* tumbler, int position)
{
    // Position -3 becomes index 0 and position 12 index 15. The search starts at the tumbler
    // because the digit ids repeat in every wheel.
    const int index = position - firstPosition;
    if (!tumbler || index < 0 || index >= positionCount)
        return nullptr;
    return tumbler->findWidget(QStringLiteral("level_1_2_number_") + QLatin1String(digitNames[index]));
}

void ComboLock::showDigitsAround(Widget* tumbler, int value)
{
    for (int position = firstPosition; position < firstPosition + positionCount; ++position) {
        if (Widget* digit = findDigit(tumbler, position))
            digit->setActive(position >= value - visibleReach && position <= value + visibleReach);
    }
}
