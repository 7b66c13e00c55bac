#include "engine/script/ScriptWatchdog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QScriptEngine>

int ScriptWatchdog::runningCalls = 0;

ScriptWatchdog::ScriptWatchdog(QScriptEngine* engine, int timeLimitMs)
    : engine(engine)
    , timeLimit(timeLimitMs)
{
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &ScriptWatchdog::dispatcherWoke);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &ScriptWatchdog::dispatcherWaits);
    }
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

// A watchdog deleted inside its own guarded call (a script deleted by its handler) no longer
// keeps the other watchdogs' frames open.
ScriptWatchdog::~ScriptWatchdog()
{
    if (depth > 0)
        --runningCalls;
}

void ScriptWatchdog::arm(Account callAccount)
{
    if (depth++ > 0)
        return;
    ++runningCalls;
    aborted = false;
    overran = false;
    account = callAccount;
    carried = account == Account::FrameHandlers ? frameHandlerTime : 0;
    clock.start();
    engine->setProcessEventsInterval(CheckInterval);
}

bool ScriptWatchdog::disarm()
{
    if (depth == 0 || --depth > 0)
        return aborted;
    --runningCalls;
    engine->setProcessEventsInterval(-1);
    if (account == Account::FrameHandlers)
        frameHandlerTime = spent();
    overran = spent() > timeLimit;
    if (aborted) {
        // A function call leaves the engine's abort request standing, which would end the
        // next loop of any later call at once; an evaluation clears it.
        engine->evaluate(QString());
        engine->clearExceptions();
    }
    return aborted || overran;
}

bool ScriptWatchdog::isArmed() const
{
    return depth > 0;
}

bool ScriptWatchdog::wasAborted() const
{
    return aborted;
}

bool ScriptWatchdog::wasSharedWithHandlers() const
{
    return carried > 0;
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

void ScriptWatchdog::dispatcherWoke()
{
    endFrameOutsideCalls();
    if (depth == 0 || aborted || spent() <= timeLimit)
        return;
    aborted = true;
    engine->abortEvaluation();
}

void ScriptWatchdog::dispatcherWaits()
{
    endFrameOutsideCalls();
}

qint64 ScriptWatchdog::spent() const
{
    return carried + clock.elapsed();
}

// The engines pause for their checks through the same dispatcher: a pause inside another
// script's call is no end of the frame.
void ScriptWatchdog::endFrameOutsideCalls()
{
    if (runningCalls == 0)
        frameHandlerTime = 0;
}
