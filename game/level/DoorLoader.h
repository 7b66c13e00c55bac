#pragma once

#include "game/level/LevelObjectLoader.h"

class Door;

// Makes doors, filed under "Door": the common level-object attributes, then exit_level_id
// ("missing_data" when absent or empty), level_complete_requirement (true when absent) and,
// when the door has a tool tip, tool_tip_string_id ("missing_data") as the tool tip's string.
// The attribute open is left to the player's records.
class DoorLoader : public LevelObjectLoader
{
public:
    explicit DoorLoader(const QString& typeName);

    // A new door of the definition's id, loaded with loadDoor.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of LevelObjectLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadLevelObject, then the door's own attributes; nothing for null arguments.
    void loadDoor(Door* door, const WidgetDefinition* def);
};
