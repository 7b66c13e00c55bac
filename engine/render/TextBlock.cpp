#include "engine/render/TextBlock.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/Glyph.h"
#include "engine/render/TextWord.h"

#include <QRegularExpression>

namespace {

// The font's stand-in for a character it has no glyph for.
const uint ReplacementGlyphIndex = 32;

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
    normalized.replace("\r\n", "\n");
    normalized.replace('\r', '\n');

    static const QRegularExpression wordPattern("(\\s*)(\\S+)(\\s*)",
                                                QRegularExpression::UseUnicodePropertiesOption);
    QRegularExpressionMatchIterator matches = wordPattern.globalMatch(normalized);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        for (int capture = 1; capture <= 3; ++capture)
            addWord(match.captured(capture));
    }
}

void TextBlock::addWord(const QString& token)
{
    if (!font || token.isEmpty() || !font->getFontInfo())
        return;
    const FontInfo* info = font->getFontInfo();
    QVector<int> indices;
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
