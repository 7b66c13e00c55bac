#pragma once

#include "engine/gui/WidgetLoader.h"

class StretchPanel;

// Makes stretch panels, filed under "StretchPanel": the common attributes, then the nine
// pieces top_left, top, top_right, left, center, right, bottom_left, bottom and bottom_right
// (sprite description names), auto_sized ("true" or "false", default false) and
// auto_size_margin ("(x, y)", default (0, 0)).
class StretchPanelLoader : public WidgetLoader
{
public:
    StretchPanelLoader();

    // A new stretch panel of the definition's id, loaded through load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then the pieces and the auto size; nothing for null arguments.
    virtual void load(StretchPanel* panel, const WidgetDefinition* def);
};
