#pragma once

#include <QElapsedTimer>
#include <QObject>

class QScriptEngine;

// Ends a script evaluation that runs longer than a time limit, so that an endless loop cannot
// freeze the game.
//
// While a guarded call runs, the script engine stops every checkInterval milliseconds of
// script time (at loop back edges and calls, also in a loop with an empty body) and lets the
// GUI thread's event dispatcher run. The watchdog hears the dispatcher wake and aborts the
// evaluation once the time limit has passed. So that the game does not re-enter itself in
// such a pause, the watchdog holds back every timer event of the GUI thread while a guarded
// call runs: the timers fire once the call has returned (the frame timer among them). Other
// events go through: input only joins the GUI manager's queue, and a paint shows the last
// frame. Outside guarded calls the engine does not pause at all.
//
// The script host guards its calls and the signal handlers that it relays. Guarded calls nest
// (a handler run by a signal that a wrapper emits during update, a handler whose call into the
// engine emits another signal): only the outermost one starts the clock and ends the guarding,
// and timers stay held back until it returns.
class ScriptWatchdog : public QObject
{
    Q_OBJECT

public:
    // Milliseconds of script time between two checks of the time limit.
    static constexpr int CheckInterval = 50;

    // A watchdog over engine with the time limit in milliseconds.
    ScriptWatchdog(QScriptEngine* engine, int timeLimitMs);
    ~ScriptWatchdog() override;

    // Starts guarding a call; a nested call keeps the clock of the outermost one.
    void arm();
    // Ends guarding the call that arm() began; the outermost disarm clears the engine's abort
    // state, so that the next call runs normally. Returns whether the call was aborted.
    bool disarm();
    // Whether a guarded call runs.
    bool isArmed() const;

    // The time limit in milliseconds.
    int getTimeLimit() const;
    void setTimeLimit(int milliseconds);

    // Holds back timer events while a guarded call runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // The dispatcher woke inside a guarded call: aborts the call when its time is up.
    void checkTime();

private:
    QScriptEngine* engine;
    int timeLimit;
    int depth = 0;
    bool aborted = false;
    QElapsedTimer clock;
};
