#pragma once

#include "engine/gui/WidgetLoader.h"

class StretchBar;

// Makes stretch bars, filed under "StretchBar": the common attributes, then the pieces
// minimum_sprite, middle_sprite and maximum_sprite (sprite description names) and the
// alignment ("horizontal", the default, or "vertical"; any other text keeps it horizontal).
class StretchBarLoader : public WidgetLoader
{
public:
    StretchBarLoader();

    // A new stretch bar of the definition's id, loaded through load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then the pieces and the alignment; nothing for null arguments.
    virtual void load(StretchBar* bar, const WidgetDefinition* def);
};
