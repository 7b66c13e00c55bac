#include "game/level/DoorLoader.h"

#include "engine/gui/ToolTip.h"
#include "engine/gui/WidgetDefinition.h"
#include "game/level/Door.h"

namespace {

// What a door reads when its files leave out where it leads or what its tool tip says.
const QString missingData = QStringLiteral("missing_data");

} // namespace

DoorLoader::DoorLoader(const QString& typeName)
    : LevelObjectLoader(typeName)
{
}

Widget* DoorLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* door = new Door(def->getId(), layer, parent);
    loadDoor(door, def);
    return door;
}

void DoorLoader::loadDoor(Door* door, const WidgetDefinition* def)
{
    if (!door || !def)
        return;
    loadLevelObject(door, def);
    door->setExitLevelId(def->getString(QStringLiteral("exit_level_id"), false, missingData));
    door->setLevelCompleteRequirement(
        def->getBool(QStringLiteral("level_complete_requirement"), false, true));
    if (auto* toolTip = qobject_cast<ToolTip*>(door->getToolTip()))
        toolTip->setString(def->getString(QStringLiteral("tool_tip_string_id"), false, missingData));
}

// Whether a door stands open at the start is read by the content database, which keeps the
// player's record of every door.
QStringList DoorLoader::dataNames() const
{
    return LevelObjectLoader::dataNames()
           + QStringList{"exit_level_id", "level_complete_requirement", "tool_tip_string_id",
                         "open"};
}
