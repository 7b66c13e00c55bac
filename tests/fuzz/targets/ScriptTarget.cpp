// A script file, run as the level runs a story script: with the globals a story script gets
// ("DoorHandler" and "Level" here without a scene behind them, "scriptIsRerun", and "level", a
// root widget with a child), init() once, then update() and isDone() for a few frames. Every
// call is limited to a few milliseconds, so that an endless loop costs little.
#include "FuzzEngine.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/gui/Widget.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptWrapperRegistry.h"
#include "game/level/LevelObjectWrappers.h"
#include "game/level/ScriptDoorHandler.h"
#include "game/level/ScriptLevel.h"

namespace {

// The time limit of each call of the script, in milliseconds.
const int timeLimit = 5;

// The frames the script is driven for after init().
const int frames = 4;

} // namespace

OSTREL_FUZZ_TARGET(script)
{
    static const bool wrappersRegistered =
        (ScriptWrapperRegistry::registerEngineWrappers(), registerLevelObjectWrappers(), true);
    Q_UNUSED(wrappersRegistered);
    FuzzEngine engine;
    Widget root(QStringLiteral("level"), 0, nullptr);
    new Widget(QStringLiteral("item"), 0, &root);

    Script script(FuzzEnvironment::packFile(data, "input.js"), true, timeLimit);
    script.exposeObject(new ScriptDoorHandler(nullptr, nullptr, &script), QStringLiteral("DoorHandler"));
    script.exposeObject(new ScriptLevel(nullptr, &script), QStringLiteral("Level"));
    script.setGlobal(QScriptValue(false), QStringLiteral("scriptIsRerun"));
    script.exposeWidget(&root, QStringLiteral("level"));
    script.init();
    for (int frame = 0; frame < frames && !script.isDone(); ++frame)
        script.update(0.1f);
}
