#pragma once

#include "engine/core/Vectors.h"
#include "engine/render/TextWrapper.h"

class TextLayout;

// Draws a string of the string table line by line as TextWrapper breaks it, so that a string
// is drawn with the lines its layout measured. Each line is aligned by the width that the
// layout gives it and placed at the sum of the heights of the lines above it. White space that
// trails a line and would end past the width where the line is aligned is not drawn.
class StringPainter : public TextWrapper
{
public:
    // A painter for a string drawn at position within width (already the wrap width, never 0
    // or less). layout gives the line widths for align 1 (right) and 2 (centre); without a
    // layout, and for lines past its entries, lines start at the left edge. With overrideAlpha
    // every block's alpha is replaced by alpha.
    StringPainter(const Float2& position, float width, const TextLayout* layout, int align,
                  bool overrideAlpha, float alpha);

    // Draws the string in the current transform, which it leaves as it found it.
    void draw(const TextString& string);

protected:
    void startBlock(const TextBlock& block) override;
    void startWord(const TextWord& word, float end) override;
    void placeGlyph(const Glyph& glyph, const FontInstance& font, bool lineStart) override;
    void endLine(float width, const FontInstance& font) override;

private:
    float offset(int line) const;
    void placeLine();

    Float2 position;
    float width;
    const TextLayout* layout;
    int align;
    bool overrideAlpha;
    float alpha;

    int line = 0;
    float dy = 0.0f;
    float leading = 0.0f;
    float baseline = 0.0f;
    bool hidingWord = false;
};
