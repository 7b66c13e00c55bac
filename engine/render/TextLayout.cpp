#include "engine/render/TextLayout.h"

void TextLayout::addLine(float width, float y)
{
    lines.append(Float2{width, y});
}

Float2 TextLayout::getLine(int line) const
{
    return lines.value(line);
}

float TextLayout::getHeight() const
{
    return lines.isEmpty() ? 0.0f : lines.last().y;
}
