/*
 * Converts attribute text into typed values through overloads of parseValue chosen by the target's
 * type. Plain values are compared directly or use Qt's number conversions. Ranges and vectors are
 * cut with splitTuple, and each part comes back to parseValue as a plain number.
 */
#include "engine/core/ValueParsers.h"

#include "engine/core/TupleParsers.h"

#include <QStringList>

namespace {

// Splits "rand(a, b)" into its two parts; false for any other text.
bool splitRange(const QString& text, QStringList* parts)
{
    static const QString prefix = QStringLiteral("rand");
    // For "rand(1, 5)" the tuple text is "(1, 5)", giving "1" and " 5"; a space after rand makes
    // the text fail, since splitTuple wants the parenthesis first.
    return text.startsWith(prefix) && splitTuple(text.mid(prefix.size()), 2, parts);
}

// Reads "rand(a, b)" with the component parser of the range's type.
template <typename Range>
bool parseRange(const QString& text, Range* value)
{
    QStringList parts;
    return splitRange(text, &parts) && parseValue(parts.at(0), &value->min)
        && parseValue(parts.at(1), &value->max);
}

// Reads a vector with the tuple parser of its type.
template <typename Vector>
bool parseTupleValue(const QString& text, Vector* value, Vector (*parse)(QString, bool*))
{
    bool ok = false;
    *value = parse(text, &ok);
    return ok;
}

} // namespace

bool parseValue(const QString& text, QString* value)
{
    *value = text;
    return !text.isEmpty();
}

bool parseValue(const QString& text, QChar* value)
{
    if (text.isEmpty())
        return false;
    *value = text.at(0);
    return true;
}

bool parseValue(const QString& text, bool* value)
{
    *value = text == QLatin1String("true");
    // The stored false alone cannot tell "false" from a bad text such as "True"; the result does.
    return *value || text == QLatin1String("false");
}

bool parseValue(const QString& text, float* value)
{
    bool ok = false;
    *value = text.toFloat(&ok);
    return ok;
}

bool parseValue(const QString& text, unsigned int* value)
{
    bool ok = false;
    *value = text.toUInt(&ok, 10);
    return ok;
}

bool parseValue(const QString& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok, 10);
    return ok;
}

bool parseValue(const QString& text, FloatRange* value) { return parseRange(text, value); }
bool parseValue(const QString& text, UIntRange* value) { return parseRange(text, value); }

// parse##Type names two overloads; the function pointer type in parseTupleValue picks the one that
// takes a single text.
#define OSTREL_TUPLE_VALUE_PARSER(Type)                                                        \
    bool parseValue(const QString& text, Type* value)                                          \
    {                                                                                          \
        return parseTupleValue(text, value, &parse##Type);                                     \
    }

OSTREL_FOR_EACH_VECTOR_TYPE(OSTREL_TUPLE_VALUE_PARSER)

#undef OSTREL_TUPLE_VALUE_PARSER
