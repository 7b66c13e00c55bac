#pragma once

#include <QVector>

// One word of a text block, resolved to glyphs when the string file is read: the positions of
// its glyphs in the block font's glyph list, the sum of their widths (without spacing) and
// whether it is white space. Owned by its TextBlock.
class TextWord
{
public:
    // A word with these values (see the getters).
    TextWord(const QVector<int>& glyphIndices, uint width, bool space);

    // The glyph positions, in text order.
    const QVector<int>& getGlyphIndices() const { return glyphIndices; }
    // The sum of the glyphs' widths in pixels.
    uint getWidth() const { return width; }
    // True when the word's first character is white space.
    bool isSpace() const { return space; }

private:
    QVector<int> glyphIndices;
    uint width;
    bool space;
};
