#pragma once

#include "engine/gui/WidgetLoader.h"

class ColorPanel;

// Makes colour panels of type "ColorPanel": the common attributes, then the colour from red,
// green, blue and alpha, each a number of 0..255 (255 when absent).
class ColorPanelLoader : public WidgetLoader
{
public:
    ColorPanelLoader();

    // A new colour panel of the definition's id, loaded through the virtual load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then the colour, each component divided by 255 (a present value that is not
    // a number gives 0); nothing for null arguments.
    virtual void load(ColorPanel* panel, const WidgetDefinition* def);
};
