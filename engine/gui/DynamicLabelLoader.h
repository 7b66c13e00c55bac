#pragma once

#include "engine/gui/WidgetLoader.h"

class DynamicLabel;

// Makes labels of type "DynamicLabel"; the attributes are listed at load.
class DynamicLabelLoader : public WidgetLoader
{
public:
    DynamicLabelLoader();

    // A new label of the definition's id, loaded through the virtual load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then align, the font (font_id, font_char_spacing, font_line_spacing), the
    // colour (red, green, blue, alpha from 0 to 255), overflow_text, text and swallow_events
    // (false when absent); nothing for null arguments.
    virtual void load(DynamicLabel* label, const WidgetDefinition* def);
};
