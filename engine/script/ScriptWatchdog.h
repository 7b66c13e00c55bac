#pragma once

#include <QObject>

class QScriptEngine;

// Ends a script evaluation that runs longer than a time limit, so that an endless loop cannot
// freeze the game, and bounds the time that scripts take together and over time, so that
// calls each under the limit cannot stop the game either.
//
// While a guarded call runs, the script engine stops every checkInterval milliseconds of
// script time (at loop back edges and calls, also in a loop with an empty body) and lets the
// GUI thread's event dispatcher run. The watchdog hears the dispatcher wake and aborts the
// evaluation once the call's allowance has passed. So that the game does not re-enter itself in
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
// An outermost call's allowance is the least of two bounds, each of the time limit:
// - the frame: the calls of every watchdog's script in one frame add up, and the frame's sum
//   may not pass the limit of the script whose call runs; so neither may the call itself. So
//   many scripts, or many handlers of one click, each under the limit, cannot freeze the game
//   together. The frame ends when the event loop turns while no script's call runs. A call past
//   its allowance leaves the frame's sum with the rest of its script's time of the frame, as
//   its owner gives the script up, and so does the time of a script deleted, so that the
//   scripts after it in the frame keep their time. A script's update comes once a frame: a
//   second one in a frame begins the next frame too, for owners that drive frames without the
//   event loop (the story's replay of a script, a test);
// - the script's time over time: over any stretch of time, the script's calls may take a
//   quarter of the stretch plus twice the limit (a time account that each call fills and that
//   drains by a quarter of the time that passes). So a call each frame that takes most of the
//   limit freezes the game for a few frames, not for as long as the script runs.
//
// The engine pauses only while it runs script code: one step of its own (a join of a huge
// array, a search in a huge string) runs to its end whatever the clock says. A call that
// returns after its allowance has passed counts as past it as well, so that its owner can
// give it up.
class ScriptWatchdog : public QObject
{
    Q_OBJECT

public:
    // Milliseconds of script time between two checks of the time limit.
    static constexpr int CheckInterval = 50;
    // A script's calls take at most 1 / ShareDivisor of any stretch of time, plus the reserve.
    static constexpr int ShareDivisor = 4;
    // The reserve over the share, in time limits.
    static constexpr int ReserveLimits = 2;

    // Which bound a call that went past its allowance passed.
    enum class Bound
    {
        // Its own time passed the limit.
        Call,
        // The frame's calls of every script together passed the limit.
        Frame,
        // The script's calls took more than their share of the time plus the reserve.
        Share,
    };

    // A watchdog over engine with the time limit in milliseconds.
    ScriptWatchdog(QScriptEngine* engine, int timeLimitMs);
    ~ScriptWatchdog() override;

    // Starts guarding a call; a nested call keeps the clock and the allowance of the outermost
    // one.
    void arm();
    // Ends guarding the call that arm() began; the outermost disarm clears the engine's abort
    // state, so that the next call runs normally. Returns whether the call went past its
    // allowance: it was aborted, or (only the outermost) it returned too late. The owner then
    // gives the script up.
    bool disarm();
    // Whether a guarded call runs.
    bool isArmed() const;
    // Tells that the script's update is about to be called; a second one in a frame ends the
    // frame when no script's call runs.
    void updateBegins();

    // Whether the outermost call that went past its allowance was aborted (rather than
    // returning too late).
    bool wasAborted() const;
    // Which bound that call passed.
    Bound passedBound() const;

    // The time limit in milliseconds.
    int getTimeLimit() const;
    void setTimeLimit(int milliseconds);
    // The reserve over the share of time, in milliseconds.
    qint64 getReserve() const;

    // Holds back timer events while a guarded call runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // The dispatcher woke: inside a guarded call, aborts the call when its allowance is
    // spent; outside every script's call, the frame is over.
    void dispatcherWoke();
    // The dispatcher is about to wait: outside every script's call, the frame is over.
    void dispatcherWaits();

private:
    // A monotonic clock's time in nanoseconds.
    static qint64 now();
    // Takes off the account what drained from its last drain to the start of the call.
    void drainAccount();
    // Whether the outermost call, having run for elapsed nanoseconds, is past its allowance.
    bool isPastAllowance(qint64 elapsed) const;
    // The bound that the outermost call passed, having run for elapsed nanoseconds.
    Bound boundPassed(qint64 elapsed) const;
    // Adds the outermost call's time to the frame's sum and the account; a call past its
    // allowance takes its script's time out of the frame's sum and empties the account, so
    // that the owner can still read the given-up script's globals.
    void countCall(qint64 elapsed, bool past);
    // Ends the frame when no script's call runs.
    static void endFrameOutsideCalls();

    // The outermost guarded calls running on the GUI thread, of every watchdog.
    static int runningCalls;
    // The nanoseconds of the outermost calls of every watchdog in the frame so far.
    static qint64 frameTime;
    // The number of the frame, counted up at its end.
    static quint64 frameNumber;

    QScriptEngine* engine;
    int timeLimit;
    int depth = 0;
    bool aborted = false;
    Bound bound = Bound::Call;
    // Whether the outermost call began inside another watchdog's call, which counts its time.
    bool insideOtherCall = false;
    // The start of the outermost call and the frame's sum then.
    qint64 callStart = 0;
    qint64 carried = 0;
    // The script's time of frame ownFrame.
    qint64 ownFrameTime = 0;
    quint64 ownFrame = 0;
    // The frame of the script's last update, one that had none at first.
    quint64 updateFrame = ~quint64(0);
    // The time account over time, and the time it last drained.
    qint64 account = 0;
    qint64 accountTime = 0;
};
