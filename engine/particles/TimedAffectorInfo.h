#pragma once

#include "engine/particles/AffectorInfo.h"

#include <QtGlobal>

// What the colour, scale and rotation affector descriptions share: how they run from their
// start value to their end value (the action and its counter) and what times the run.
class TimedAffectorInfo : public AffectorInfo
{
public:
    using AffectorInfo::AffectorInfo;

    // An ActionType value; random at first.
    int getActionType() const { return actionType; }
    void setActionType(int type) { actionType = type; }

    // How often the action repeats; 0 at first.
    uint getCounter() const { return counter; }
    void setCounter(uint count) { counter = count; }

    // A TimerType value; life_time at first.
    int getTimerType() const { return timerType; }
    void setTimerType(int type) { timerType = type; }

    // The fixed timer's seconds; 0 at first.
    float getTimerValue() const { return timerValue; }
    void setTimerValue(float seconds) { timerValue = seconds; }

private:
    int actionType = 0;
    uint counter = 0;
    int timerType = 0;
    float timerValue = 0.0f;
};
