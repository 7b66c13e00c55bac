#include "engine/render/TextBlock.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/Glyph.h"
#include "engine/render/TextWord.h"

#include <QStringView>

namespace {

// The font's stand-in for a character it has no glyph for.
const uint ReplacementGlyphIndex = 32;

// White space between words: the Unicode separators, tab to carriage return, U+0085 and the
// Mongolian vowel separator U+180E.
bool isBlank(QChar character)
{
    return character.isSpace() || character.unicode() == 0x180E;
}

// Whether every surrogate of the text is one half of a pair.
bool isValidUtf16(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return false;
    }
    return true;
}

// The length of the run of characters of one kind (white space or not) starting at start.
int runLength(const QString& text, int start)
{
    const bool blank = isBlank(text[start]);
    int end = start + 1;
    while (end < text.size() && isBlank(text[end]) == blank)
        ++end;
    return end - start;
}

bool hasNonBlank(const QString& text)
{
    for (QChar character : text)
        if (!isBlank(character))
            return true;
    return false;
}

} // namespace

TextBlock::TextBlock(FontInstance* font, const Float4& color, int align)
    : font(font)
    , color(color)
    , align(align)
{
}

TextBlock::~TextBlock()
{
    qDeleteAll(words);
}

void TextBlock::setText(const QString& text)
{
    if (!font)
        return;
    QString normalized = text;
    if (normalized.contains(QLatin1Char('\r'))) {
        normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    // Text that is not valid UTF-16, or only white space, has no words. Otherwise the runs of
    // white space and of other characters alternate, each a word of its own, read in place.
    if (!isValidUtf16(normalized) || !hasNonBlank(normalized))
        return;
    for (int start = 0; start < normalized.size();) {
        const int length = runLength(normalized, start);
        appendWord(QStringView(normalized).mid(start, length));
        start += length;
    }
}

void TextBlock::addWord(const QString& token)
{
    appendWord(QStringView(token));
}

void TextBlock::appendWord(QStringView token)
{
    if (!font || token.isEmpty() || !font->getFontInfo())
        return;
    const FontInfo* info = font->getFontInfo();
    QVector<int> indices;
    indices.reserve(int(token.size()));
    uint width = 0;
    for (QChar character : token) {
        const Glyph* glyph = info->getGlyph(character);
        if (!glyph)
            glyph = info->getGlyphAt(ReplacementGlyphIndex);
        if (!glyph)
            continue;
        indices.append(glyph->getIndex());
        width += glyph->getWidth();
    }
    if (!indices.isEmpty())
        words.append(new TextWord(indices, width, token.at(0).isSpace()));
}

void TextBlock::clearFont()
{
    font = nullptr;
}
