#pragma once

#include "engine/gui/WidgetLoader.h"

class Panel;

// Makes panels: the common attributes, then the sprite named by the attribute sprite (the
// panel takes the sprite's size), then width and height where they are numbers.
class PanelLoader : public WidgetLoader
{
public:
    explicit PanelLoader(const QString& typeName);

    // A new panel of the definition's id, loaded through the virtual load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then the sprite and the size; nothing for null arguments.
    virtual void load(Panel* panel, const WidgetDefinition* def);
};
