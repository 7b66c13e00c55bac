#pragma once

#include <QString>

// The modes of particle descriptions, with the numbers and the texts that particle files use.

// When a spawner of emitters or particles spawns.
enum CreateCondition
{
    CREATE_INSTANTLY = 0,
    CREATE_PARENT_DEATH = 1
};

// The coordinate frame of an emitter's or a particle's position.
enum PositionType
{
    POSITION_RELATIVE = 0,
    POSITION_GLOBAL = 1
};

// The six kinds of affector description, and the number of a type text of no kind.
enum AffectorKind
{
    AFFECTOR_NEWTONIAN = 0,
    AFFECTOR_COLOUR = 1,
    AFFECTOR_SCALE = 2,
    AFFECTOR_ROTATION = 3,
    AFFECTOR_TARGET = 4,
    AFFECTOR_BEZIER = 5,
    AFFECTOR_INVALID = 6
};

// How a colour, scale or rotation affector runs through its values.
enum ActionType
{
    ACTION_RANDOM = 0,
    ACTION_LOOP = 1,
    ACTION_PING_PONG = 2,
    ACTION_INVALID = 3
};

// What the timer of a colour, scale or rotation affector measures.
enum TimerType
{
    TIMER_LIFE_TIME = 0,
    TIMER_FIXED = 1,
    TIMER_INVALID = 2
};

// How a target of a target affector places its point.
enum TargetType
{
    TARGET_ABSOLUTE = 0,
    TARGET_RELATIVE = 1,
    TARGET_DIRECTIONAL = 2,
    TARGET_INVALID = 3
};

// Text to value: the exact text of a value gives it; any other text gives instantly or relative
// for the first two, invalid for the others.
int createConditionFromText(const QString& text);
int positionTypeFromText(const QString& text);
int affectorKindFromText(const QString& text);
int actionTypeFromText(const QString& text);
int timerTypeFromText(const QString& text);
int targetTypeFromText(const QString& text);

// Value to text: 1 "parent_death", anything else "instantly"; 0 "relative", anything else
// "global"; the others their texts, and "invalid" for a number of no value.
QString createConditionText(int value);
QString positionTypeText(int value);
QString affectorKindText(int value);
QString actionTypeText(int value);
QString timerTypeText(int value);
QString targetTypeText(int value);
