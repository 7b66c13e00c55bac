#pragma once

#include "engine/core/Vectors.h"

#include <QString>

// The text form of a point in files, as XmlWriter::writePointAttribute writes it: "(x, y)",
// each coordinate with six significant digits, so (12.5, 300) gives "(12.5, 300)".
QString pointText(const Float2& point);
