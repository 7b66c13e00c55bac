#pragma once

#include "engine/gui/WidgetLoader.h"

class StaticLabel;

// Makes labels of type "StaticLabel"; the attributes are listed at load.
class StaticLabelLoader : public WidgetLoader
{
public:
    StaticLabelLoader();

    // A new label of the definition's id, loaded through the virtual load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then string, alpha_override_enabled, alpha_override and swallow_events
    // (false when absent); nothing for null arguments.
    virtual void load(StaticLabel* label, const WidgetDefinition* def);
};
