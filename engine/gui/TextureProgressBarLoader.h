#pragma once

#include "engine/gui/WidgetLoader.h"

class TextureProgressBar;

// Makes texture progress bars, filed under "TextureProgressBar": the common attributes, then
// texture (the texture's image file name) and progress (0..1, default 0).
class TextureProgressBarLoader : public WidgetLoader
{
public:
    TextureProgressBarLoader();

    // A new texture progress bar of the definition's id, loaded through load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then the texture and the progress; nothing for null arguments.
    virtual void load(TextureProgressBar* bar, const WidgetDefinition* def);
};
