/*
 * Keeps the full text apart from the text it draws, so that the label can be fitted again whenever
 * its width or text changes. Both setSize and setText end in updateDisplayText, which measures
 * with the current font; render then draws the stored result without measuring.
 */
#include "engine/gui/DynamicLabel.h"

#include "engine/render/TextManager.h"

DynamicLabel::DynamicLabel(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
    setSwallowEvents(false);
}

void DynamicLabel::setSize(const Float2& size)
{
    // The base class must store the size first, because updateDisplayText reads the new width
    // through getWidth.
    Widget::setSize(size);
    updateDisplayText();
}

void DynamicLabel::render()
{
    TextManager::drawText(Float2{0.0f, 0.0f}, displayText, font, color, getWidth(), align);
}

QString DynamicLabel::getText() const
{
    return text;
}

void DynamicLabel::setText(const QString& newText)
{
    text = newText;
    updateDisplayText();
}

QString DynamicLabel::getDisplayText() const
{
    return displayText;
}

void DynamicLabel::setOverflowText(const QString& newText)
{
    overflowText = newText;
}

void DynamicLabel::setColor(const Float4& newColor)
{
    color = newColor;
}

const Float4& DynamicLabel::getColor() const
{
    return color;
}

void DynamicLabel::setAlign(int newAlign)
{
    align = newAlign;
}

int DynamicLabel::getAlign() const
{
    return align;
}

void DynamicLabel::setFont(FontInstance* newFont)
{
    font = newFont;
}

FontInstance* DynamicLabel::getFont() const
{
    return font;
}

// The longest prefix whose width plus the overflow text's width fits, then the overflow text;
// when the overflow text alone is too wide, as much of it as fits.
void DynamicLabel::updateDisplayText()
{
    const float width = getWidth();
    if (text.isEmpty() || overflowText.isEmpty() || widthOf(text) <= width) {
        displayText = text;
        return;
    }
    const float overflowWidth = widthOf(overflowText);
    // From here on the overflow text is narrower than the label, so the loop below ends within the
    // width even when the prefix is used up.
    if (overflowWidth >= width) {
        QString shortened = overflowText;
        while (!shortened.isEmpty() && widthOf(shortened) > width)
            shortened.chop(1);
        displayText = shortened;
        return;
    }
    QString prefix = text;
    // With a width of 100 and an overflow text 12 wide, characters go until the prefix measures 88
    // or less.
    while (!prefix.isEmpty() && widthOf(prefix) + overflowWidth > width)
        prefix.chop(1);
    displayText = prefix + overflowText;
}

float DynamicLabel::widthOf(const QString& s) const
{
    return TextManager::getTextWidth(s, font);
}
