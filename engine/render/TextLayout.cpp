/*
 * Turns the line ends reported by TextWrapper into layout entries, keeping a running y that grows
 * by the height of each line.
 */
#include "engine/render/TextLayout.h"

#include "engine/render/TextWrapper.h"

namespace {

// Writes the line entries of a layout as the wrapper ends the lines.
class LayoutWriter : public TextWrapper
{
public:
    explicit LayoutWriter(TextLayout* layout) : layout(layout) {}

protected:
    void endLine(float width, const FontInstance& font) override
    {
        layout->addLine(width, y);
        y += lineHeight(font);
    }

    void endText(float width, const FontInstance& font) override
    {
        // The height is added before the entry is written, unlike in endLine: two lines of height
        // 20 give the y values 0 and 40.
        y += lineHeight(font);
        layout->addLine(width, y);
    }

private:
    TextLayout* layout;
    float y = 0.0f;
};

} // namespace

TextLayout* TextLayout::wrap(const TextString& string, float width)
{
    // The caller owns the returned layout.
    TextLayout* layout = new TextLayout;
    LayoutWriter(layout).wrap(string, width);
    return layout;
}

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
