#include "engine/render/StringPainter.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/Glyph.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextAlign.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextString.h"
#include "engine/render/TextWord.h"

#include <cmath>

StringPainter::StringPainter(const Float2& position, float width, const TextLayout* layout,
                             int align, bool overrideAlpha, float alpha)
    : position(position), width(width), layout(layout), align(layout ? align : AlignLeft),
      overrideAlpha(overrideAlpha), alpha(alpha)
{
}

void StringPainter::draw(const TextString& string)
{
    if (string.getBlocks().isEmpty())
        return;
    const FontInstance* first = string.getBlocks().first()->getFont();
    const FontInfo* info = first ? first->getFontInfo() : nullptr;
    leading = info ? float(info->getLeadingCharSpace()) : 0.0f;
    baseline = info ? float(info->getBaselineOffset()) : 0.0f;
    line = 0;
    dy = 0.0f;
    RenderManager::pushMatrix();
    placeLine();
    wrap(string, width);
    RenderManager::popMatrix();
}

void StringPainter::startBlock(const TextBlock& block)
{
    const FontInfo* info = block.getFont()->getFontInfo();
    leading = float(info->getLeadingCharSpace());
    baseline = float(info->getBaselineOffset());
    Float4 color = block.getColor();
    if (overrideAlpha)
        color.w = alpha;
    RenderManager::setColor(color);
}

// A white-space word that would end past the width where the line is aligned is not drawn:
// it can only trail the line's last non-white-space word, and the line's width ends before it.
// Its line feeds still end lines, as they do in the layout.
void StringPainter::startWord(const TextWord& word, float end)
{
    hidingWord = word.isSpace() && offset(line) + end > width;
}

void StringPainter::placeGlyph(const Glyph& glyph, const FontInstance& font, bool lineStart)
{
    // Spaces that open a line are not drawn.
    if (!hidingWord && !(lineStart && glyph.getChar() == QChar(' ')))
        font.drawGlyph(&glyph);
}

void StringPainter::endLine(float, const FontInstance& font)
{
    ++line;
    dy += lineHeight(font);
    RenderManager::popMatrix();
    RenderManager::pushMatrix();
    placeLine();
}

float StringPainter::offset(int line) const
{
    if (align == AlignLeft || line >= layout->getLineCount())
        return 0.0f;
    const float free = width - layout->getLine(line).x;
    return align == AlignRight ? free : free * 0.5f;
}

// Moves the origin to the start of the current line; only the alignment offset is put on a
// whole pixel.
void StringPainter::placeLine()
{
    RenderManager::translate(position.x + std::floor(offset(line)) - leading,
                             position.y + dy - baseline, 0.0f);
}
