#pragma once

#include "engine/core/Vectors.h"

#include <QString>

// Parsers of the tuple text form "(a, b)", "(a, b, c)" and "(a, b, c, d)": the text must begin
// with "(" and end with ")", hold exactly as many comma-separated parts as the arity, and every
// part must convert (white space around a part is allowed). A failure returns all zeros and
// stores false through ok; success stores true. ok may be null.
//
// The component forms take the already separated texts and convert them in order, stopping at
// the first one that does not convert.

Float4 parseFloat4(QString text, bool* ok);
UInt4 parseUInt4(QString text, bool* ok);
Int4 parseInt4(QString text, bool* ok);
Float3 parseFloat3(QString text, bool* ok);
UInt3 parseUInt3(QString text, bool* ok);
Int3 parseInt3(QString text, bool* ok);
Float2 parseFloat2(QString text, bool* ok);
UInt2 parseUInt2(QString text, bool* ok);
Int2 parseInt2(QString text, bool* ok);

Float4 parseFloat4(QString a, QString b, QString c, QString d, bool* ok);
UInt4 parseUInt4(QString a, QString b, QString c, QString d, bool* ok);
Int4 parseInt4(QString a, QString b, QString c, QString d, bool* ok);
Float3 parseFloat3(QString a, QString b, QString c, bool* ok);
UInt3 parseUInt3(QString a, QString b, QString c, bool* ok);
Int3 parseInt3(QString a, QString b, QString c, bool* ok);
Float2 parseFloat2(QString a, QString b, bool* ok);
UInt2 parseUInt2(QString a, QString b, bool* ok);
Int2 parseInt2(QString a, QString b, bool* ok);

// Splits a tuple text into its parts: the text between "(" and ")" split at every comma,
// empty parts kept. Returns false, leaving parts empty, when the text is not enclosed in
// parentheses or the number of parts is not count.
bool splitTuple(const QString& text, int count, QStringList* parts);
