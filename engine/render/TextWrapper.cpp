/*
 * Walks the blocks and words in order while x, lineWidth and atLineStart describe the open line,
 * carrying it across block borders. wrap decides whether a word breaks the line, placeWord reports
 * the word and its glyphs to the hooks, and breakLine closes the line and resets the three
 * members. wrap also resets them at its start, so one object can wrap several strings in turn.
 */
#include "engine/render/TextWrapper.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/Glyph.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextString.h"
#include "engine/render/TextWord.h"

float TextWrapper::advance(const TextWord& word, const FontInstance& font)
{
    // Signed 64-bit sums let a negative char spacing narrow the word: three glyphs of total width
    // 30 with spacing -2 give 24.
    return float(qint64(word.getWidth())
                 + qint64(font.getCharSpacing()) * word.getGlyphIndices().size());
}

float TextWrapper::lineHeight(const FontInstance& font)
{
    return float(qint64(font.getFontInfo()->getLineSpacing()) + font.getLineSpacing());
}

void TextWrapper::wrap(const TextString& string, float width)
{
    atLineStart = true;
    lineWidth = 0.0f;
    x = 0.0f;
    const FontInstance* lastFont = nullptr;
    for (const TextBlock* block : string.getBlocks()) {
        const FontInstance* font = block->getFont();
        if (!font || !font->getFontInfo())
            continue;
        lastFont = font;
        startBlock(*block);
        for (const TextWord* word : block->getWords()) {
            const bool fits = x + advance(*word, *font) <= width;
            if (!fits && !atLineStart)
                breakLine(*font);
            // Tested after the break, which sets atLineStart again, so a space that overflowed the
            // old line is dropped here.
            if (!(atLineStart && word->isSpace()))
                placeWord(*word, *font);
        }
    }
    if (lastFont)
        endText(lineWidth, *lastFont);
}

void TextWrapper::placeWord(const TextWord& word, const FontInstance& font)
{
    startWord(word, x + advance(word, font));
    const FontInfo* info = font.getFontInfo();
    for (int index : word.getGlyphIndices()) {
        const Glyph* glyph = info->getGlyphAt(uint(index));
        if (!glyph)
            continue;
        if (glyph->getChar() == QChar('\n'))
            breakLine(font);
        else
            placeGlyph(*glyph, font, atLineStart);
    }
    x += advance(word, font);
    if (!word.isSpace())
        lineWidth = x;
    atLineStart = false;
}

void TextWrapper::breakLine(const FontInstance& font)
{
    endLine(lineWidth, font);
    atLineStart = true;
    lineWidth = 0.0f;
    x = 0.0f;
}

void TextWrapper::startBlock(const TextBlock&)
{
}

void TextWrapper::startWord(const TextWord&, float)
{
}

void TextWrapper::placeGlyph(const Glyph&, const FontInstance&, bool)
{
}

void TextWrapper::endText(float, const FontInstance&)
{
}
