#pragma once

#include "engine/gui/Widget.h"

// A widget that fills its rectangle with one flat colour, opaque white at first. The colour's
// components are stored as given, without clamping.
class ColorPanel : public Widget
{
    Q_OBJECT

public:
    // An opaque white panel.
    ColorPanel(const QString& id, int layer, Widget* parent);

    // Fills (0, 0) to (width, height) untextured with the colour, leaving texturing as it
    // found it; the colour stays the render system's current colour.
    void render() override;

    // The colour: red, green, blue and alpha, each meant in 0..1.
    virtual void setColor(const Float4& color);
    virtual const Float4* getColor() const;

    // One component of the colour.
    virtual float getRed() const;
    virtual void setRed(float red);
    virtual float getGreen() const;
    virtual void setGreen(float green);
    virtual float getBlue() const;
    virtual void setBlue(float blue);
    virtual float getAlpha() const;
    virtual void setAlpha(float alpha);

private:
    Float4 color{1.0f, 1.0f, 1.0f, 1.0f};
};
