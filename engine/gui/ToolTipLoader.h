#pragma once

#include "engine/gui/WidgetLoader.h"

class ToolTip;

// Makes tool tips of type "ToolTip": the common attributes, whose pos_x and pos_y become the
// offset from the pointer, then activation_delay in seconds (0 when absent), then the labels
// of the subtree.
class ToolTipLoader : public WidgetLoader
{
public:
    ToolTipLoader();

    // A new tool tip of the definition's id, loaded through the virtual load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, the offset, the activation delay and findLabels; nothing for null arguments.
    virtual void load(ToolTip* tip, const WidgetDefinition* def);
};
