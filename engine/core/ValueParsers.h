#pragma once

#include "engine/core/Vectors.h"

#include <QChar>
#include <QString>

// One parser for each type of value that attribute text holds, shared by the attribute readers
// of XmlHandler and the typed getters of WidgetDefinition. Each stores the value through its
// second argument and returns true when the text has the type's form; on false the value is
// left unspecified. The forms:
// - QString: any non-empty text, exactly as written;
// - QChar: the first character of a non-empty text;
// - bool: exactly "true" or "false", case-sensitive (a reader that accepts any letter case
//   lower-cases the text first);
// - float, unsigned int, int: what QString::toFloat, or toUInt or toInt in base 10, accepts
//   (white space around the number allowed);
// - FloatRange, UIntRange: exactly "rand(a, b)", each part converted as above, not ordered;
// - the vectors: the tuple form of TupleParsers with exactly as many parts as components.
bool parseValue(const QString& text, QString* value);
bool parseValue(const QString& text, QChar* value);
bool parseValue(const QString& text, bool* value);
bool parseValue(const QString& text, float* value);
bool parseValue(const QString& text, unsigned int* value);
bool parseValue(const QString& text, int* value);
bool parseValue(const QString& text, FloatRange* value);
bool parseValue(const QString& text, UIntRange* value);
bool parseValue(const QString& text, Float2* value);
bool parseValue(const QString& text, UInt2* value);
bool parseValue(const QString& text, Int2* value);
bool parseValue(const QString& text, Float3* value);
bool parseValue(const QString& text, UInt3* value);
bool parseValue(const QString& text, Int3* value);
bool parseValue(const QString& text, Float4* value);
bool parseValue(const QString& text, UInt4* value);
bool parseValue(const QString& text, Int4* value);

// Expands X(Type) once for each vector type, for code that defines one function per type.
#define OSTREL_FOR_EACH_VECTOR_TYPE(X)                                                         \
    X(Float2) X(UInt2) X(Int2) X(Float3) X(UInt3) X(Int3) X(Float4) X(UInt4) X(Int4)

// The value that the parser of T reads from text, or defaultValue as a whole when the text is
// empty or not of T's form.
template <typename T>
T parsedOrDefault(const QString& text, const T& defaultValue)
{
    T value{};
    return !text.isEmpty() && parseValue(text, &value) ? value : defaultValue;
}
