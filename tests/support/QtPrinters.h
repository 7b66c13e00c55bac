#pragma once

// How Qt and engine values print in the messages of failed expectations. The build puts this
// header in front of every source of the test programs and their support library (see
// tests/CMakeLists.txt), so that every test prints these values alike, including tests that
// never name it: GoogleTest prints a value through the PrintTo that its source can see, else as
// a dump of its bytes ("2-byte object <63-00>").

#include "engine/core/Vectors.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <ostream>

// Qt texts print as text in quotes, in UTF-8; a list of them as {"a", "b"}, as GoogleTest
// prints any container.
inline void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

inline void PrintTo(QChar value, std::ostream* out)
{
    const QString code = QString::number(value.unicode(), 16).toUpper().rightJustified(4, '0');
    *out << '\'' << QString(value).toStdString() << "' (U+" << code.toStdString() << ')';
}

// Bytes print in quotes as well: printable ASCII as it is, any other byte as \xNN.
inline void PrintTo(const QByteArray& value, std::ostream* out)
{
    static const char digits[] = "0123456789ABCDEF";
    *out << '"';
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"')
            *out << c;
        else
            *out << "\\x" << digits[byte >> 4] << digits[byte & 0xF];
    }
    *out << '"';
}

// Float2 values print as "(x, y)".
inline void PrintTo(const Float2& value, std::ostream* out)
{
    *out << "(" << value.x << ", " << value.y << ")";
}
