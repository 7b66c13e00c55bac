#pragma once

#include <QChar>

// One character of a bitmap font: its advance, the page that holds its cell and the cell's
// top-left corner in texture coordinates (t counts upwards from the bottom of the page), and
// its position in its font's glyph list. Owned by its FontInfo.
class Glyph
{
public:
    // A glyph with these values (see the getters).
    Glyph(QChar character, uint width, uint texId, float s, float t, int index);

    // The character.
    QChar getChar() const { return character; }
    // The advance in pixels.
    uint getWidth() const { return width; }
    // The page number in the font's page list.
    uint getTexId() const { return texId; }
    // The left edge of the cell in texture coordinates.
    float getS() const { return s; }
    // The top edge of the cell in texture coordinates; the cell spans t - tex size to t.
    float getT() const { return t; }
    // The position in the font's glyph list.
    int getIndex() const { return index; }

private:
    QChar character;
    uint width;
    uint texId;
    float s;
    float t;
    int index;
};
