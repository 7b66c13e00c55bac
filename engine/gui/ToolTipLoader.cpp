/*
 * Builds a tool tip from a widget definition. The order in load matters: the position read by the
 * common part is turned into the offset, and the labels are looked up last.
 */
#include "engine/gui/ToolTipLoader.h"

#include "engine/gui/ToolTip.h"
#include "engine/gui/WidgetDefinition.h"

ToolTipLoader::ToolTipLoader()
    : WidgetLoader(QStringLiteral("ToolTip"))
{
}

Widget* ToolTipLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* tip = new ToolTip(def->getId(), layer, parent);
    load(tip, def);
    return tip;
}

void ToolTipLoader::load(ToolTip* tip, const WidgetDefinition* def)
{
    if (!tip || !def)
        return;
    // loadCommon places the tool tip at (pos_x, pos_y) while its offset is still zero.
    loadCommon(tip, def);
    // A definition at (12, 20) gives offset (12, 20), so a pointer at (100, 100) later puts the
    // tool tip at (112, 120). An offset set before loadCommon would be counted in here too.
    tip->setOffset(tip->getPosition());
    tip->setActivationDelay(def->getFloat(QStringLiteral("activation_delay"), false, 0.0f));
    // Notes only labels that are in the subtree by now.
    tip->findLabels();
}

QStringList ToolTipLoader::dataNames() const
{
    return WidgetLoader::dataNames() + QStringList{"activation_delay"};
}
