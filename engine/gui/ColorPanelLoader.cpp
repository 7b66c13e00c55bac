/*
 * Turns a definition into a colour panel: create makes a white panel, and load applies the common
 * attributes and then replaces the whole colour in one call.
 */
#include "engine/gui/ColorPanelLoader.h"

#include "engine/gui/ColorPanel.h"
#include "engine/gui/WidgetDefinition.h"

namespace {

// A component from 0..255 as a fraction: 1 when absent, 0 when not a number.
float component(const WidgetDefinition* def, const QString& name)
{
    const QString value = def->attribute(name);
    // Absence is told by a null string, not by a failed conversion: "51" gives 0.2, while "abc"
    // converts to 0 and gives 0.
    return value.isNull() ? 1.0f : value.toFloat() / 255.0f;
}

} // namespace

ColorPanelLoader::ColorPanelLoader()
    : WidgetLoader(QStringLiteral("ColorPanel"))
{
}

Widget* ColorPanelLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* panel = new ColorPanel(def->getId(), layer, parent);
    load(panel, def);
    return panel;
}

void ColorPanelLoader::load(ColorPanel* panel, const WidgetDefinition* def)
{
    if (!panel || !def)
        return;
    loadCommon(panel, def);
    // An absent component is set to 1 too, so loading an existing panel again keeps nothing of its
    // former colour.
    panel->setColor(Float4{component(def, QStringLiteral("red")),
                           component(def, QStringLiteral("green")),
                           component(def, QStringLiteral("blue")),
                           component(def, QStringLiteral("alpha"))});
}

QStringList ColorPanelLoader::dataNames() const
{
    return WidgetLoader::dataNames() + QStringList{"red", "green", "blue", "alpha"};
}
