#pragma once

#include "engine/gui/Widget.h"

// Shows one entry of the current language's string table, word-wrapped at the label's width
// (unwrapped when the width is 0) in the fonts and colours of the string's blocks, optionally
// with one alpha for every block. A label lets mouse events through to what lies below it.
class StaticLabel : public Widget
{
    Q_OBJECT

public:
    // An empty label that does not swallow events.
    StaticLabel(const QString& id, int layer, Widget* parent);

    // Draws the string at the label's origin.
    void render() override;

    // As Widget's, with the own rectangle raised by the baseline offset of the string's first
    // font, so that it covers the drawn first line; a string missing from the current
    // language, or without blocks, gives an offset of 0.
    void updateGeometry() override;

    // The size with the height brought up to the string's height at the wrap width when the
    // string changed since the last call (0 for a missing string).
    virtual const Float2& getLayoutSize();

    // The string id shown. Setting one drops the measured height and the rectangles, which
    // follow the new string when next asked for.
    virtual QString getString() const;
    virtual void setString(const QString& id);

    // When enabled, every block is drawn with the alpha override instead of its own alpha.
    virtual bool isAlphaOverrideEnabled() const;
    virtual void setAlphaOverrideEnabled(bool enabled);

    // The alpha used while the override is enabled, clamped to 0..1.
    virtual float getAlphaOverride() const;
    virtual void setAlphaOverride(float alpha);

private:
    // The width to wrap at: the label's width, or no limit when it is 0.
    float wrapWidth() const;
    // The baseline offset of the font of the string's first block; 0 when there is none.
    float baselineOffset() const;

    QString string;
    bool alphaOverrideEnabled = false;
    float alphaOverride = 1.0f;
    bool sizeDirty = true;
};
