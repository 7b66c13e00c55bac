#pragma once

#include "engine/gui/PanelLoader.h"

class ScrollBar;

// Makes scroll bars, filed under "ScrollBar": the panel's attributes (the sprite is the track),
// then minimum and maximum (applied as a pair, so a positive minimum takes effect), value,
// step_size (default 0.1), and the ids of three descendants: decrease_button and
// increase_button (Buttons) and slider (a StretchBar whose presses go through, swallow_events
// false). A part whose id names no descendant, or one of another type, is left out.
class ScrollBarLoader : public PanelLoader
{
public:
    ScrollBarLoader();

    // A new scroll bar of the definition's id, loaded through both loads.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of PanelLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    using PanelLoader::load;

    // PanelLoader::load, then the range, the value, the step size and the parts; nothing for
    // null arguments.
    virtual void load(ScrollBar* scrollBar, const WidgetDefinition* def);
};
