#pragma once

#include "engine/gui/Widget.h"

class FontInstance;

// Shows free text set at run time on one line, in one font instance, colour and alignment.
// Text wider than the label is shortened from its end and finished with the overflow text
// (typically an ellipsis). The shortened display text is recomputed when the text or the size
// changes. A label lets mouse events through to what lies below it.
class DynamicLabel : public Widget
{
    Q_OBJECT

public:
    // An empty white label, left-aligned, without a font, that does not swallow events.
    DynamicLabel(const QString& id, int layer, Widget* parent);

    // Stores the size, then recomputes the display text for the new width.
    void setSize(const Float2& size) override;
    using Widget::setSize;

    // Draws the display text aligned within the label's width.
    void render() override;

    // The full text; setting it recomputes the display text.
    virtual QString getText() const;
    virtual void setText(const QString& text);

    // What the label draws: the text, or the text shortened and finished with the overflow
    // text.
    virtual QString getDisplayText() const;

    // Appended to shortened text; takes effect at the next setText or setSize.
    virtual void setOverflowText(const QString& text);

    // The colour, red, green, blue and alpha from 0 to 1.
    virtual void setColor(const Float4& color);
    virtual const Float4& getColor() const;

    // 0 left, 1 right, 2 centre within the label's width.
    virtual void setAlign(int align);
    virtual int getAlign() const;

    // The font instance (owned by the text manager; null draws nothing); takes effect for the
    // display text at the next setText or setSize.
    virtual void setFont(FontInstance* font);
    virtual FontInstance* getFont() const;

    // Recomputes the display text from the text, the overflow text, the font and the width.
    virtual void updateDisplayText();

private:
    // The width of text in the label's font.
    float widthOf(const QString& text) const;

    QString text;
    QString displayText;
    QString overflowText;
    Float4 color{1.0f, 1.0f, 1.0f, 1.0f};
    int align = 0;
    FontInstance* font = nullptr;
};
