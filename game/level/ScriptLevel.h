#pragma once

#include "engine/script/ScriptObject.h"

class Level;

// The current level as story scripts see it (the global "Level"): it lets a script close the
// open popup background. Once the level is gone the call does nothing.
class ScriptLevel : public ScriptObject
{
    Q_OBJECT

public:
    // A wrapper of level owned by script.
    ScriptLevel(Level* level, Script* script);

    // Closes the level's open popup background, with the level's click sound.
    Q_INVOKABLE void closePopupBackground();
};
