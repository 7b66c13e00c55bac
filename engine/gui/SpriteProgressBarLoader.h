#pragma once

#include "engine/gui/WidgetLoader.h"

class SpriteProgressBar;

// Makes sprite progress bars, filed under "SpriteProgressBar": the common attributes, then
// sprite (a sprite description name; the bar takes the sprite's size), progress (0..1; a text
// that is not a number gives 0), and width and height where they are numbers.
class SpriteProgressBarLoader : public WidgetLoader
{
public:
    SpriteProgressBarLoader();

    // A new sprite progress bar of the definition's id, loaded through load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then the sprite, the progress and the size; nothing for null arguments.
    virtual void load(SpriteProgressBar* bar, const WidgetDefinition* def);
};
