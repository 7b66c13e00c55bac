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
//
// A signal handler that runs outside any other guarded call shares the limit with the script's
// other such handlers of the same frame: their times add up, so that many handlers of one
// click, each under the limit, cannot freeze the game together. The frame ends when the event
// loop turns while no script's call runs.
//
// The engine pauses only while it runs script code: one step of its own (a join of a huge
// array, a search in a huge string) runs to its end whatever the clock says. A call that
// returns after its limit has passed counts as past the limit as well, so that its owner can
// give it up.
class ScriptWatchdog : public QObject
{
    Q_OBJECT

public:
    // Milliseconds of script time between two checks of the time limit.
    static constexpr int CheckInterval = 50;

    // Which time an outermost guarded call counts against the limit.
    enum class Account
    {
        // Its own.
        Call,
        // Its own added to that of the earlier handlers of the frame.
        FrameHandlers,
    };

    // A watchdog over engine with the time limit in milliseconds.
    ScriptWatchdog(QScriptEngine* engine, int timeLimitMs);
    ~ScriptWatchdog() override;

    // Starts guarding a call, counting its time on the account; a nested call keeps the clock
    // and the account of the outermost one.
    void arm(Account account = Account::Call);
    // Ends guarding the call that arm() began; the outermost disarm clears the engine's abort
    // state, so that the next call runs normally. Returns whether the call went past its limit:
    // it was aborted, or (only the outermost) it returned too late.
    bool disarm();
    // Whether a guarded call runs.
    bool isArmed() const;

    // Whether the outermost call that went past its limit was aborted (rather than returning
    // too late).
    bool wasAborted() const;
    // Whether that call's time was added to earlier handlers of the frame.
    bool wasSharedWithHandlers() const;

    // The time limit in milliseconds.
    int getTimeLimit() const;
    void setTimeLimit(int milliseconds);

    // Holds back timer events while a guarded call runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // The dispatcher woke: inside a guarded call, aborts the call when its time is up;
    // outside every script's call, the frame is over.
    void dispatcherWoke();
    // The dispatcher is about to wait: outside every script's call, the frame is over.
    void dispatcherWaits();

private:
    // The milliseconds counted against the limit in the outermost call so far.
    qint64 spent() const;
    // Forgets the time of the frame's handlers when no script's call runs.
    void endFrameOutsideCalls();

    // The outermost guarded calls running on the GUI thread, of every watchdog.
    static int runningCalls;

    QScriptEngine* engine;
    int timeLimit;
    int depth = 0;
    bool aborted = false;
    bool overran = false;
    Account account = Account::Call;
    // The time counted before the outermost call began (the frame's earlier handlers).
    qint64 carried = 0;
    // The time of the handlers of the frame so far.
    qint64 frameHandlerTime = 0;
    QElapsedTimer clock;
};
