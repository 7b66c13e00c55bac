#pragma once

#include "engine/core/Vectors.h"

#include <QVector>

class TextString;

// A string word-wrapped at one width: one entry per line, in line order. Each entry holds the
// line's width (where its last non-white-space word ends) and a y: the top of the line relative
// to the string's top, except for the last line, whose y is its bottom, the string's height.
class TextLayout
{
public:
    // The layout of the string wrapped at width, with the lines that TextWrapper breaks, the
    // same lines that drawing the string gives. No entries when no block has a font.
    static TextLayout* wrap(const TextString& string, float width);

    // Appends a line entry.
    void addLine(float width, float y);

    // The number of lines.
    int getLineCount() const { return lines.size(); }
    // The entry (width, y) of a line; (0, 0) for a line that was not laid out.
    Float2 getLine(int line) const;
    // The y of the last entry, the string's height; 0 without entries.
    float getHeight() const;

private:
    QVector<Float2> lines;
};
