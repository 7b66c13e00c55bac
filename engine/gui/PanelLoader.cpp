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

    Float2 size = panel->getSize();
    bool ok = false;
    const float width = def->attribute(QStringLiteral("width")).toFloat(&ok);
    if (ok)
        size.x = width;
    const float height = def->attribute(QStringLiteral("height")).toFloat(&ok);
    if (ok)
        size.y = height;
    panel->setSize(size);
}
