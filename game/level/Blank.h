#pragma once

#include "game/level/LevelObject.h"

// An inert scene object: drawn, never handled. It declares no meta-object of its own, so the
// meta-object system names its class "LevelObject" and the level files it in no object list.
class Blank : public LevelObject
{
public:
    Blank(const QString& id, int layer, Widget* parent);
};
