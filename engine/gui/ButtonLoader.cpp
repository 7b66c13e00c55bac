/*
 * Builds a button in two steps: create makes the bare widget, then fills it through the virtual
 * load, so a derived loader can extend load and still be reached through create.
 */
#include "engine/gui/ButtonLoader.h"

#include "engine/gui/Button.h"
#include "engine/gui/SpriteAttributes.h"

ButtonLoader::ButtonLoader()
    : WidgetLoader(QStringLiteral("Button"))
{
}

Widget* ButtonLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* button = new Button(def->getId(), layer, parent);
    load(button, def);
    return button;
}

void ButtonLoader::load(Button* button, const WidgetDefinition* def)
{
    if (!button || !def)
        return;
    loadCommon(button, def);
    loadButtonAttributes(button, def);
}

QStringList ButtonLoader::dataNames() const
{
    return WidgetLoader::dataNames() + buttonAttributeNames();
}
