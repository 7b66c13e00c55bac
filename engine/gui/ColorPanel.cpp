/*
 * Draws a widget as one untextured quad and keeps its colour in a single Float4, whose x, y, z and
 * w the component accessors use as red, green, blue and alpha.
 */
#include "engine/gui/ColorPanel.h"

#include "engine/render/RenderManager.h"

ColorPanel::ColorPanel(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

void ColorPanel::render()
{
    const bool texturing = RenderManager::isTexturingEnabled();
    RenderManager::setTexturingEnabled(false);
    RenderManager::setColor(color);
    // GUIManager::renderWidget has already translated to the widget's position, so the quad starts
    // at the origin.
    RenderManager::drawQuad(Float2{0.0f, 0.0f}, getSize());
    if (texturing)
        RenderManager::setTexturingEnabled(true);
}

void ColorPanel::setColor(const Float4& newColor)
{
    color = newColor;
}

const Float4* ColorPanel::getColor() const
{
    // Points at the member itself: it shows later changes and ends with the panel.
    return &color;
}

float ColorPanel::getRed() const
{
    return color.x;
}

void ColorPanel::setRed(float red)
{
    color.x = red;
}

float ColorPanel::getGreen() const
{
    return color.y;
}

void ColorPanel::setGreen(float green)
{
    color.y = green;
}

float ColorPanel::getBlue() const
{
    return color.z;
}

void ColorPanel::setBlue(float blue)
{
    color.z = blue;
}

float ColorPanel::getAlpha() const
{
    return color.w;
}

void ColorPanel::setAlpha(float alpha)
{
    color.w = alpha;
}
