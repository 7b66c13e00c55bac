#pragma once

#include <QHash>
#include <QScriptEngine>
#include <QScriptString>
#include <QScriptValue>
#include <QString>

#include <memory>

class QObject;
class QScriptContext;
class ScriptObject;
class ScriptSignalRelay;
class ScriptWatchdog;

// One script file run in a script engine of its own, with the protocol its owner drives:
// construct, expose objects and values as globals, init(), then update(deltaTime) and
// isDone() every frame, then delete.
//
// Engine objects reach the script only through wrappers (ScriptObject) made by the wrapper
// registry; the Script keeps one wrapper per engine object, owns every wrapper it holds and
// deletes them before its engine. Every script sees the globals "SoundManager" and "Log".
//
// The functions that the script connects to signals (handlers) run under the same rules as the
// calls of the protocol (see ScriptSignalRelay), also when a signal is emitted outside them. So
// does every other piece of script that the host itself may set off: a setter or getter of a
// global that the host sets or reads, and the conversion of a thrown value to the text of the
// log. Once the destructor begins, no handler runs.
//
// Failures never stop the owner:
// - an uncaught exception of the load, of a call or of a handler sets the error flag and logs
//   the script's file, line and message; the exception is cleared, so the next call runs;
// - a call that runs longer than the time limit is aborted (see ScriptWatchdog); so is a call
//   that takes the calls of all scripts in one frame together past the limit, and one that
//   takes the script's calls past a quarter of the time plus twice the limit; a call that the
//   engine could not stop in time (one long step of the engine's own) counts the same when it
//   returns;
// - a file that does not open is reported by name as a content error (see ContentErrors.h).
// A handler that runs inside another call or handler of the script (a signal emitted by a
// wrapper called from update) is part of it: its abort or uncaught exception ends that call too,
// which records it once.
// After a call past the limit or with a file that did not open, the script is given up: the error
// flag stays set, init(), update() and the handlers do nothing and isDone() reports done, so an
// owner that waits for the script moves on; an owner that applies results of a finished script
// tells the two apart with isGivenUp().
class Script
{
public:
    // The time limit of one call in milliseconds. A call of a frame takes well under a
    // millisecond and the largest load of the game's scripts a few milliseconds, also in a
    // sanitized build on a busy machine; two seconds is far above that, and short enough that
    // a game whose script loops for ever stands still only briefly before it goes on.
    static constexpr int DefaultTimeLimit = 2000;

    // Builds the engine and the globals and loads fileName from the pack (fromPack) or disk;
    // the load and every later call are limited to timeLimitMs milliseconds.
    Script(const QString& fileName, bool fromPack, int timeLimitMs = DefaultTimeLimit);
    // Builds the engine and the globals without loading a file.
    Script();
    // Leaves the context of the calls, deletes every wrapper, then the service object, then
    // the engine.
    ~Script();

    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Calls the script's global function init(); clears the error flag first.
    void init();
    // Calls the script's global function update(deltaTime).
    void update(float deltaTime);
    // Calls the script's global function isDone() and converts its result by the script
    // language's rules; false when there is no such function. True once the script is given up.
    bool isDone();

    // Calls a function that the script connected to a signal, with the this-object and the
    // array-like arguments, under the time limit; the result is the function's. Nothing is
    // called once the script is given up. Called by the relay of each handler.
    QScriptValue callHandler(QScriptValue handler, const QScriptValue& thisObject,
                             const QScriptValue& arguments);

    // Sets the global property name to value, keeping the flags of an existing property; the
    // value replaces a getter or setter that the script defined for it, and a setter that the
    // global object inherits runs under the time limit.
    void setGlobal(const QScriptValue& value, const QString& name);
    // The global property name; a getter that the script defined for it runs under the time
    // limit.
    QScriptValue getGlobal(const QString& name);

    // Makes wrapper the global name and takes ownership of it; a wrapper exposed before keeps
    // its script value.
    void exposeObject(ScriptObject* wrapper, const QString& name);
    // Makes the engine object the global name through its wrapper, cached or new; nothing when
    // its class has no wrapper factory.
    void exposeWidget(QObject* engineObject, const QString& name);
    // The script value of the engine object's wrapper, cached or new; an invalid value for
    // null and for a class without a wrapper factory.
    QScriptValue wrapObject(QObject* engineObject);

    // Forgets the wrapper without deleting it; called by the wrapper's destructor.
    void removeWrapper(ScriptObject* wrapper);
    // Forgets that wrapper stands for object, which is being destroyed; the wrapper stays owned.
    void forgetObject(QObject* object, ScriptObject* wrapper);

    // The engine's current context (the caller of a wrapper's method during a call).
    QScriptContext* currentContext();

    // Any text the owner sets; empty at first.
    void setName(const QString& name);
    QString getName() const;
    // The script file as given.
    QString getFileName() const;
    // Whether an uncaught exception, an aborted call or a missing file was met (see above).
    bool hasError() const;
    // Whether the script was given up after an aborted call or a file that did not open.
    bool isGivenUp() const;

    // The time limit of one call in milliseconds.
    int getTimeLimit() const;
    void setTimeLimit(int milliseconds);

    // The number of wrappers the script owns.
    int wrapperCount() const;
    // The number of functions connected to signals, each counted once.
    int relayCount() const;

private:
    void createGlobals(int timeLimitMs);
    void load(const QString& fileName, bool fromPack);
    // Makes a caller of the global function name: a script function of the parameters (a
    // list of names) that calls whatever the global holds at the time of the call with them,
    // as a plain call, and returns its result; undefined when the global is not a function.
    QScriptValue makeCaller(const QString& name, const QString& parameters);
    // Enters the context in which the protocol's calls run, once the file is loaded; the
    // destructor leaves it.
    void enterCallContext();
    // Calls the caller of a global function with the arguments under the watchdog; records an
    // error, naming the call function.
    QScriptValue callGlobal(QScriptValue& caller, const QScriptString& function,
                            const QScriptValueList& arguments);
    // Ends a call that the watchdog guarded; false when it went past the limit. The outermost
    // guarded call records that (named what) or an uncaught exception; a nested one leaves both to
    // the call around it.
    bool endGuardedCall(const QScriptString& what);
    // Sets the error flag and logs the uncaught exception, then clears it; gives the script up
    // when the exception's text cannot be had within the time limit (named what).
    void recordException(const QString& what);
    // Gives the script up after a call that went past its allowance.
    void recordAbort(const QString& what);
    // How the log line of a call past its allowance names the bound it passed.
    QString passedBound() const;
    // The wrapper of the engine object in the cache, else a new one from the registry (null
    // when its class has none).
    ScriptObject* findOrCreateWrapper(QObject* engineObject);
    // The script value of wrapper, made and stored on first use.
    QScriptValue valueOf(ScriptObject* wrapper);

    QString name;
    QString fileName;
    QScriptEngine engine;
    // The names of the three protocol functions, and their callers (see makeCaller): each call
    // finds the function the global holds then, so a script may replace its functions.
    QScriptString initName;
    QScriptString updateName;
    QScriptString isDoneName;
    QScriptValue initCaller;
    QScriptValue updateCaller;
    QScriptValue isDoneCaller;
    // The argument list of update, its one value replaced at each call.
    QScriptValueList updateArguments;
    // What the log calls the load and a handler when they are aborted.
    QScriptString loadingName;
    QScriptString handlerName;
    QScriptString globalAccessName;
    bool errorFlag = false;
    bool givenUp = false;
    QHash<ScriptObject*, QScriptValue> wrappers;
    // The wrapper standing for each live engine object.
    QHash<QObject*, ScriptObject*> wrappersByObject;
    QObject* serviceObject = nullptr;
    ScriptWatchdog* watchdog = nullptr;
    // Destroyed before the engine: it holds script values.
    std::unique_ptr<ScriptSignalRelay> signalRelay;
};
