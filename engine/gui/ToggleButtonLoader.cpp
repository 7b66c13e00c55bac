/*
 * Builds a toggle button from a widget definition, first the common attributes and then the button
 * ones. Shared button functions both read and name the latter, so load and dataNames get them from
 * the same place.
 */
#include "engine/gui/ToggleButtonLoader.h"

#include "engine/gui/ToggleButton.h"
#include "engine/gui/SpriteAttributes.h"

ToggleButtonLoader::ToggleButtonLoader()
    : WidgetLoader(QStringLiteral("ToggleButton"))
{
}

Widget* ToggleButtonLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    // def must not be null here; only load tests for that.
    auto* button = new ToggleButton(def->getId(), layer, parent);
    load(button, def);
    return button;
}

void ToggleButtonLoader::load(ToggleButton* button, const WidgetDefinition* def)
{
    if (!button || !def)
        return;
    loadCommon(button, def);
    loadButtonAttributes(button, def);
}

QStringList ToggleButtonLoader::dataNames() const
{
    return WidgetLoader::dataNames() + buttonAttributeNames();
}
