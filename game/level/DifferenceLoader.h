#pragma once

#include "game/level/LevelObjectLoader.h"

// Makes the halves of difference pairs that the scene files place, filed under "Difference":
// the common level-object attributes only.
class DifferenceLoader : public LevelObjectLoader
{
public:
    explicit DifferenceLoader(const QString& typeName);

    // A new difference of the definition's id, loaded with loadLevelObject.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;
};
