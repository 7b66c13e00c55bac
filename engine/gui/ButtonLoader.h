#pragma once

#include "engine/gui/WidgetLoader.h"

class Button;

// Makes push buttons of type "Button": the common attributes, then the sprite named by the
// attribute sprite (the button takes the sprite's size), width and height where they are
// numbers, and the button id.
class ButtonLoader : public WidgetLoader
{
public:
    ButtonLoader();

    // A new button of the definition's id, loaded through the virtual load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then the sprite, the size and button_id; nothing for null arguments.
    virtual void load(Button* button, const WidgetDefinition* def);
};
