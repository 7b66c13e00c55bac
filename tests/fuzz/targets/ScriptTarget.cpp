// A script file, run as the level runs a story script: with the globals a story script gets
// ("DoorHandler" and "Level" here without a scene behind them, "scriptIsRerun", and "level", a
// root widget with a plain child and a button), init() once, then update() and isDone() for a
// few frames, each frame followed by every signal of the root and the button, so that the
// handlers the script connected run as a player's clicks and moves would run them. Every call
// and every handler is limited to a few milliseconds, so that an endless loop costs little.
#include "FuzzEngine.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/gui/Button.h"
#include "engine/gui/Widget.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptWrapperRegistry.h"
#include "game/level/LevelObjectWrappers.h"
#include "game/level/ScriptDoorHandler.h"
#include "game/level/ScriptLevel.h"

#include <QMouseEvent>

namespace {

// The time limit of each call of the script, in milliseconds.
const int timeLimit = 5;

// The frames the script is driven for after init().
const int frames = 4;

// Emits every signal a script may connect to on the widget, and a button's own as well.
void fireSignals(Widget* widget)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(2, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    emit widget->pressed();
    emit widget->released();
    emit widget->doubleClicked();
    emit widget->entered();
    emit widget->exited();
    emit widget->move(&event);
    if (auto* button = qobject_cast<Button*>(widget)) {
        emit button->clicked(1);
        emit button->pressed(1);
        emit button->released(1);
        emit button->entered(1);
        emit button->exited(1);
    }
}

} // namespace

OSTREL_FUZZ_TARGET(script)
{
    static const bool wrappersRegistered =
        (ScriptWrapperRegistry::registerEngineWrappers(), registerLevelObjectWrappers(), true);
    Q_UNUSED(wrappersRegistered);
    FuzzEngine engine;
    Widget root(QStringLiteral("level"), 0, nullptr);
    new Widget(QStringLiteral("item"), 0, &root);
    auto* button = new Button(QStringLiteral("button"), 0, &root);

    Script script(FuzzEnvironment::packFile(data, "input.js"), true, timeLimit);
    script.exposeObject(new ScriptDoorHandler(nullptr, nullptr, &script), QStringLiteral("DoorHandler"));
    script.exposeObject(new ScriptLevel(nullptr, &script), QStringLiteral("Level"));
    script.setGlobal(QScriptValue(false), QStringLiteral("scriptIsRerun"));
    script.exposeWidget(&root, QStringLiteral("level"));
    script.init();
    for (int frame = 0; frame < frames && !script.isDone(); ++frame) {
        script.update(0.1f);
        fireSignals(&root);
        fireSignals(button);
    }
}
