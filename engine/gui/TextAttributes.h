#pragma once

// Attributes that the widgets drawing one line of text (dynamic label, text field) read from
// their definitions: the alignment, the font instance and the colour.

#include "engine/core/Vectors.h"

#include <QStringList>

class FontInstance;
class WidgetDefinition;

// The names that the three calls below read.
QStringList textAttributeNames();

// The attribute align, "left", "right" or "center" in any case, as 0, 1 or 2; current for an
// absent attribute or any other text.
int alignAttribute(const WidgetDefinition* def, int current);

// The text manager's instance of the font font_id with the spacings font_char_spacing and
// font_line_spacing (each 0 when not an integer); null unless all three are given and the font
// is loaded.
FontInstance* fontAttribute(const WidgetDefinition* def);

// The attributes red, green, blue and alpha, each an integer n of 0..255 read as n / 255
// (not clamped); 1.0 for a component that is absent, empty or not an integer.
Float4 colorAttributes(const WidgetDefinition* def);
