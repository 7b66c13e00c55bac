/*
 * Creates and deletes the marker panels and finds them by object id. Ownership stays with the
 * parent widget, so the table holds QPointers, which turn null when a panel is deleted elsewhere.
 */
#include "game/level/PlaceItemPanels.h"

#include "engine/core/Logger.h"
#include "engine/gui/GUIManager.h"
#include "game/level/LevelObject.h"

const QString PlaceItemPanels::PanelId = QStringLiteral("place_item_particle_panel");

Widget* PlaceItemPanels::add(LevelObject* object)
{
    Widget* parent = object->getParent();
    // The panel belongs to the object's parent; without one no tree would own it.
    Widget* panel = parent ? GUIManager::createWidget(PanelId, parent, 0) : nullptr;
    if (!panel) {
        Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                    QStringLiteral("No widget \"%1\" for \"%2\": no definition, or no parent")
                        .arg(PanelId, object->getId()));
        return nullptr;
    }
    panel->setEnabled(true);
    const Float2& position = object->getPosition();
    const Float2& size = object->getSize();
    // Both positions are relative to the shared parent: an object at x 200 with width 80 puts the
    // panel at x 240.
    panel->setPosition(position.x + size.x * 0.5f, position.y + size.y * 0.5f);
    panels.insert(object->getId(), panel);
    panel->setVisible(parent->isVisible());
    return panel;
}

void PlaceItemPanels::remove(const QString& objectId)
{
    // The entry goes in any case; the pointer is null if the panel was deleted already.
    const QPointer<Widget> panel = panels.take(objectId);
    if (panel)
        GUIManager::deleteWidget(panel);
}

Widget* PlaceItemPanels::find(const QString& objectId) const
{
    return panels.value(objectId);
}
