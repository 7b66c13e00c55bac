#pragma once

#include "game/level/ScriptLevelObject.h"

// A hidden-object item as scripts see it: a level object that also tells whether the player
// has found it. Once the item is gone, found reads false.
class ScriptItem : public ScriptLevelObject
{
    Q_OBJECT
    Q_PROPERTY(bool found READ isFound)

public:
    // A wrapper of item (an Item) owned by owner.
    ScriptItem(QObject* item, Script* owner);

    bool isFound() const;
};

using ScriptItemFactory = ScriptWrapperFactoryOf<ScriptItem, ScriptLevelObjectFactory>;
