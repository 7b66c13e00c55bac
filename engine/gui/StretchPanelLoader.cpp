/*
 * Creates a StretchPanel from a definition and fills its nine slots by walking a table whose order
 * must match StretchPanel::Piece, since the table index is the slot number. The panel's own
 * setters called here only store values and mark it; measuring and layout wait for its next
 * update.
 */
#include "engine/gui/StretchPanelLoader.h"

#include "engine/gui/StretchPanel.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/render/Sprite.h"

#include <iterator>

namespace {

// The attribute of each piece, in slot order.
const char* const panelPieceAttributes[StretchPanel::PieceCount] = {
    "top_left", "top", "top_right", "left", "center", "right", "bottom_left", "bottom", "bottom_right"};

} // namespace

StretchPanelLoader::StretchPanelLoader()
    : WidgetLoader(QStringLiteral("StretchPanel"))
{
}

Widget* StretchPanelLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* panel = new StretchPanel(def->getId(), layer, parent);
    load(panel, def);
    return panel;
}

void StretchPanelLoader::load(StretchPanel* panel, const WidgetDefinition* def)
{
    if (!panel || !def)
        return;
    loadCommon(panel, def);
    for (int index = 0; index < StretchPanel::PieceCount; ++index) {
        const QString name = def->getString(QLatin1String(panelPieceAttributes[index]), false, QString());
        if (!name.isEmpty())
            panel->setSprite(index, new Sprite(name));
    }
    // Once on, auto size replaces any size set before it at the next update, because the panel
    // then measures its children.
    panel->setAutoSized(def->getBool(QStringLiteral("auto_sized"), false, false));
    panel->setAutoSizeMargin(
        def->getFloat2(QStringLiteral("auto_size_margin"), false, Float2{0.0f, 0.0f}));
}

QStringList StretchPanelLoader::dataNames() const
{
    // An attribute that load reads outside the table has to be added here by hand to be listed.
    return WidgetLoader::dataNames()
           + QStringList(std::begin(panelPieceAttributes), std::end(panelPieceAttributes))
           + QStringList{"auto_sized", "auto_size_margin"};
}
