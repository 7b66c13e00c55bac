/*
 * Converts between the mode numbers and their texts. Four of the modes share a scheme: a list
 * holds the texts in the order of the enumeration, so a text's index is its value and the list's
 * size is the invalid number. The create condition and the position type have no invalid value and
 * fall back to a valid one instead.
 */
#include "engine/particles/ParticleEnums.h"

#include <QStringList>

namespace {

// The texts of the values 0, 1, ... of one enumeration.
const QStringList& affectorKindTexts()
{
    // The order must match AffectorKind: "target" sits at index 4, which is AFFECTOR_TARGET, and
    // the six texts make an unknown one 6, AFFECTOR_INVALID. A new kind needs its text here and
    // its number before the invalid one.
    static const QStringList texts{"newtonian", "colour", "scale", "rotation", "target", "bezier"};
    return texts;
}

const QStringList& actionTypeTexts()
{
    static const QStringList texts{"random", "loop", "ping_pong"};
    return texts;
}

const QStringList& timerTypeTexts()
{
    static const QStringList texts{"life_time", "fixed"};
    return texts;
}

const QStringList& targetTypeTexts()
{
    static const QStringList texts{"absolute", "relative", "directional"};
    return texts;
}

// The value of the text, or the number after the last value (invalid) for any other text.
int valueOf(const QStringList& texts, const QString& text)
{
    // The match is exact and case-sensitive: "Loop" is not found among the three action texts, so
    // it yields 3, ACTION_INVALID.
    const int index = texts.indexOf(text);
    return index < 0 ? texts.size() : index;
}

// The text of the value, or "invalid" for a number of no value.
QString textOf(const QStringList& texts, int value)
{
    // The range check comes first because at() requires a valid index, and the invalid number
    // equals the size.
    return value >= 0 && value < texts.size() ? texts.at(value) : QStringLiteral("invalid");
}

} // namespace

int createConditionFromText(const QString& text)
{
    return text == QLatin1String("parent_death") ? CREATE_PARENT_DEATH : CREATE_INSTANTLY;
}

int positionTypeFromText(const QString& text)
{
    return text == QLatin1String("global") ? POSITION_GLOBAL : POSITION_RELATIVE;
}

int affectorKindFromText(const QString& text)
{
    return valueOf(affectorKindTexts(), text);
}

int actionTypeFromText(const QString& text)
{
    return valueOf(actionTypeTexts(), text);
}

int timerTypeFromText(const QString& text)
{
    return valueOf(timerTypeTexts(), text);
}

int targetTypeFromText(const QString& text)
{
    return valueOf(targetTypeTexts(), text);
}

QString createConditionText(int value)
{
    return value == CREATE_PARENT_DEATH ? QStringLiteral("parent_death")
                                        : QStringLiteral("instantly");
}

QString positionTypeText(int value)
{
    // An out-of-range number such as 7 becomes "global" here, whereas an unknown text is read as
    // relative.
    return value == POSITION_RELATIVE ? QStringLiteral("relative") : QStringLiteral("global");
}

QString affectorKindText(int value)
{
    return textOf(affectorKindTexts(), value);
}

QString actionTypeText(int value)
{
    return textOf(actionTypeTexts(), value);
}

QString timerTypeText(int value)
{
    return textOf(timerTypeTexts(), value);
}

QString targetTypeText(int value)
{
    return textOf(targetTypeTexts(), value);
}
