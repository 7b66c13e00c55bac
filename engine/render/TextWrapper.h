#pragma once

class FontInstance;
class Glyph;
class TextBlock;
class TextString;
class TextWord;

// Breaks a string's words into lines at a width: the one place where strings are wrapped, so
// that the layout that measures a string and the drawing of it break every line at the same
// word. Subclasses hear of the blocks, of every glyph placed on a line and of every line end.
//
// The rules: a word is placed on the line when it fits (the line's x plus the word's advance
// is at most the width). A word that does not fit ends the line, unless it starts the line; a
// white-space word that does not fit is then dropped, any other word is placed, so a word
// longer than the width stands alone and overflows. White space that starts a line is dropped
// whole, line feeds included. A line feed glyph in a placed word ends the line there; the
// word's whole advance still moves x, so white space after the line feed counts on the next
// line. A line's width is the x where its last non-white-space word ends.
class TextWrapper
{
public:
    virtual ~TextWrapper() = default;

    // Walks the string's blocks that have a font, breaking their words into lines at width.
    void wrap(const TextString& string, float width);

    // The advance of a word: its glyph widths plus the char spacing for each glyph.
    static float advance(const TextWord& word, const FontInstance& font);
    // The height of a line of the font: the font's line spacing plus the instance's extra.
    static float lineHeight(const FontInstance& font);

protected:
    // A block with a font starts; its placed glyphs follow.
    virtual void startBlock(const TextBlock& block);
    // A word is placed on the line, where it ends at x end (the line's own x, which starts at
    // 0); its glyphs follow.
    virtual void startWord(const TextWord& word, float end);
    // A glyph of a placed word, other than a line feed, in the block's font. lineStart is true
    // for the glyphs of the first word placed on a line, and for those that follow a line feed
    // within their word.
    virtual void placeGlyph(const Glyph& glyph, const FontInstance& font, bool lineStart);
    // A line ends at width (where its last non-white-space word ends), ended by a word of the
    // block whose font is font; the next line starts.
    virtual void endLine(float width, const FontInstance& font) = 0;
    // The last line ends at width; font is the last block's. Not called when no block has a
    // font.
    virtual void endText(float width, const FontInstance& font);

private:
    void placeWord(const TextWord& word, const FontInstance& font);
    void breakLine(const FontInstance& font);

    bool atLineStart = true;
    float lineWidth = 0.0f;
    float x = 0.0f;
};
