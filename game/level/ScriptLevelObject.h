#pragma once

#include "engine/script/ScriptPanel.h"

// A level object as scripts see it: a panel whose clickable flag a script reads and writes.
// Writing it goes through the object, which also makes it swallow events exactly when clickable
// and emits clickabilityChanged(). Once the object is gone, the read gives false and the write
// does nothing.
class ScriptLevelObject : public ScriptPanel
{
    Q_OBJECT
    Q_PROPERTY(bool clickable READ isClickable WRITE setClickable)

public:
    // A wrapper of object (a LevelObject) owned by owner.
    ScriptLevelObject(QObject* object, Script* owner);

    bool isClickable() const;
    void setClickable(bool clickable);
};

using ScriptLevelObjectFactory = ScriptWrapperFactoryOf<ScriptLevelObject, ScriptPanelFactory>;
