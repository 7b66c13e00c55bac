/*
 * Builds a panel from a definition by applying attributes in a fixed order, later ones overriding
 * earlier ones.
 */
#include "engine/gui/PanelLoader.h"

#include "engine/gui/Panel.h"
#include "engine/gui/SpriteAttributes.h"
#include "engine/gui/WidgetDefinition.h"

PanelLoader::PanelLoader(const QString& typeName)
    : WidgetLoader(typeName)
{
}

Widget* PanelLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* panel = new Panel(def->getId(), layer, parent);
    // The call is virtual, so a derived loader that overrides only load still gets its own
    // attributes read here.
    load(panel, def);
    return panel;
}

void PanelLoader::load(Panel* panel, const WidgetDefinition* def)
{
    if (!panel || !def)
        return;
    loadCommon(panel, def);

    // The panel takes the sprite's size, which width and height may then override.
    if (Sprite* sprite = createSpriteAttribute(def))
        panel->setSprite(sprite);
    loadSizeAttributes(panel, def);
}

QStringList PanelLoader::dataNames() const
{
    // Names missing from this list would be reported as content errors by
    // GUIManager::createWidget.
    return WidgetLoader::dataNames() + spriteAttributeNames();
}
