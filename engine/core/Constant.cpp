/*
 * Builds a typed constant whose value stays text, checked against its type on construction so that
 * later readers can convert it. Unfit text is replaced by a default of the type, without any
 * report to the caller.
 */
#include "engine/core/Constant.h"

#include <QRegularExpression>

#include <cmath>

namespace {

QString sanitisedName(const QString& name)
{
    // Replaces character by character, so "max speed-1" becomes "max_speed_1". Different names can
    // end up equal: "a-b" and "a b" both give "a_b".
    static const QRegularExpression invalid(QStringLiteral("[^A-Za-z0-9_]"));
    QString result = name;
    return result.replace(invalid, QStringLiteral("_"));
}

// Base 10 only and within the range of int: "0x10", "3.5" and "3000000000" are refused, though the
// last one passes isUInt.
bool isInt(const QString& value)
{
    bool ok = false;
    value.toInt(&ok, 10);
    return ok;
}

bool isUInt(const QString& value)
{
    bool ok = false;
    value.toUInt(&ok, 10);
    return ok;
}

// Qt accepts "nan" and "inf" as floats; no code or getter can use them, so they count as none.
bool isFiniteFloat(const QString& value)
{
    bool ok = false;
    const float number = value.toFloat(&ok);
    return ok && std::isfinite(number);
}

} // namespace

Constant::Constant(const QString& name, int type, const QString& value, bool isStatic)
    : name(sanitisedName(name))
    , type(type)
    , value(value)
    , isStatic(isStatic)
{
    // Accepted numbers keep their spelling, so "007" stays "007". The parameters hide the members
    // of the same name, hence this-> for each correction.
    switch (type) {
    case TYPE_INT:
        if (!isInt(value))
            this->value = QStringLiteral("0");
        break;
    case TYPE_UINT:
        if (!isUInt(value))
            this->value = QStringLiteral("0");
        break;
    case TYPE_FLOAT:
        if (!isFiniteFloat(value))
            this->value = QStringLiteral("0.0");
        break;
    case TYPE_BOOLEAN:
        this->value = value.toLower();
        // Only the two words count, in any case: "TRUE" becomes "true", while "1" and "yes" become
        // "false".
        if (this->value != QLatin1String("true") && this->value != QLatin1String("false"))
            this->value = QStringLiteral("false");
        break;
    case TYPE_STRING:
        break;
    default:
        this->type = TYPE_UNKNOWN;
        this->value = QStringLiteral("false");
        break;
    }
}

// Ignores case but does not trim, and knows only the short spelling: "Bool" gives TYPE_BOOLEAN,
// "boolean" gives TYPE_UNKNOWN, for which the constructor sets the value "false".
int Constant::typeFromString(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper == QLatin1String("INT"))
        return TYPE_INT;
    if (upper == QLatin1String("UINT"))
        return TYPE_UINT;
    if (upper == QLatin1String("FLOAT"))
        return TYPE_FLOAT;
    if (upper == QLatin1String("BOOL"))
        return TYPE_BOOLEAN;
    if (upper == QLatin1String("STRING"))
        return TYPE_STRING;
    return TYPE_UNKNOWN;
}
