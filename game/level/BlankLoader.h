#pragma once

#include "game/level/LevelObjectLoader.h"

// Makes blanks, filed under "Blank": the common level-object attributes only.
class BlankLoader : public LevelObjectLoader
{
public:
    explicit BlankLoader(const QString& typeName);

    // A new blank of the definition's id, loaded with loadLevelObject.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;
};
