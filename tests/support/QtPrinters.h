#pragma once

// How Qt and engine values print in the messages of failed expectations.

#include "engine/core/Vectors.h"

#include <QString>

#include <ostream>

// Qt texts print as text.
inline void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

// Float2 values print as "(x, y)".
inline void PrintTo(const Float2& value, std::ostream* out)
{
    *out << "(" << value.x << ", " << value.y << ")";
}
