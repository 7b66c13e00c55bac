#include "engine/gui/PanelLoader.h"

#include "engine/gui/Panel.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/render/Sprite.h"

PanelLoader::PanelLoader(const QString& typeName)
    : WidgetLoader(typeName)
{
}

Widget* PanelLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* panel = new Panel(def->getId(), layer, parent);
    load(panel, def);
    return panel;
}

void PanelLoader::load(Panel* panel, const WidgetDefinition* def)
{
    if (!panel || !def)
        return;
    loadCommon(panel, def);

    const QString spriteName = def->attribute(QStringLiteral("sprite"));
    // The panel takes the sprite's size.
    if (!spriteName.isEmpty())
        panel->setSprite(new Sprite(spriteName));

    applySizeAttributes(panel, def);
}
