#pragma once

#include <QString>

class FontInfo;
class Glyph;

// A font together with a character spacing and an extra line spacing: what every text is drawn
// with. The TextManager makes each combination once, files it under its key and owns it; every
// caller shares it.
class FontInstance
{
public:
    // An instance of the font; the key is built from the font's id and the two spacings.
    FontInstance(FontInfo* fontInfo, int extraCharSpacing, int extraLineSpacing);

    // The key of a font id with the two spacings: "<id>_<char spacing>_<line spacing>" in
    // decimal, a negative value with its minus sign ("body_-1_0").
    static QString makeKey(const QString& fontId, int charSpacing, int lineSpacing);

    // The key in the text manager's instance table.
    const QString& getKey() const { return key; }
    // The font, not owned.
    FontInfo* getFontInfo() const { return font; }
    // Added to the font's line spacing for every line.
    int getLineSpacing() const { return lineSpacing; }
    // Added to every glyph's advance.
    int getCharSpacing() const { return charSpacing; }

    // Draws the glyph's cell as a bounding-size square at the current origin, with the current
    // colour, and moves the origin right by the glyph's width plus the char spacing. A null
    // glyph does nothing; a glyph whose page is missing (not loaded, or its texture not
    // registered) moves the origin without drawing.
    void drawGlyph(const Glyph* glyph) const;

private:
    QString key;
    FontInfo* font;
    int lineSpacing;
    int charSpacing;
};
