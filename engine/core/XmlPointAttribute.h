#pragma once

#include "engine/core/Vectors.h"

#include <QString>

class XmlWriter;

// The text form of a point in files: "(x, y)", each coordinate with six significant digits,
// so (12.5, 300) gives "(12.5, 300)".
QString pointText(const Float2& point);

// Writes a point attribute of the element just started, in the text form above.
void writePointAttribute(XmlWriter& writer, const QString& name, const Float2& point);
