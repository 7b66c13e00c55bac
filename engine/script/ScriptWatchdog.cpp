#include "engine/script/ScriptWatchdog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QScriptEngine>

ScriptWatchdog::ScriptWatchdog(QScriptEngine* engine, int timeLimitMs)
    : engine(engine)
    , timeLimit(timeLimitMs)
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &ScriptWatchdog::checkTime);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

ScriptWatchdog::~ScriptWatchdog() = default;

void ScriptWatchdog::arm()
{
    if (depth++ > 0)
        return;
    aborted = false;
    clock.start();
    engine->setProcessEventsInterval(CheckInterval);
}

bool ScriptWatchdog::disarm()
{
    if (depth == 0 || --depth > 0)
        return aborted;
    engine->setProcessEventsInterval(-1);
    if (aborted) {
        // A function call leaves the engine's abort request standing, which would end the
        // next loop of any later call at once; an evaluation clears it.
        engine->evaluate(QString());
        engine->clearExceptions();
    }
    return aborted;
}

bool ScriptWatchdog::isArmed() const
{
    return depth > 0;
}

int ScriptWatchdog::getTimeLimit() const
{
    return timeLimit;
}

void ScriptWatchdog::setTimeLimit(int milliseconds)
{
    timeLimit = milliseconds;
}

bool ScriptWatchdog::eventFilter(QObject* watched, QEvent* event)
{
    if (depth > 0 && event->type() == QEvent::Timer)
        return true;
    return QObject::eventFilter(watched, event);
}

void ScriptWatchdog::checkTime()
{
    if (depth == 0 || aborted || clock.elapsed() <= timeLimit)
        return;
    aborted = true;
    engine->abortEvaluation();
}
