#pragma once

#include <QScriptValue>

class QScriptContext;
class QScriptEngine;
class Script;

// Routes every function that a script connects to a signal through its Script, so that the
// handler runs under the script's time limit and its errors are recorded like those of the
// protocol's calls (Script::callHandler).
//
// The script language delivers a signal to a connected function from the signal's emission,
// outside any call of the host. The relay replaces the language's connect() and disconnect() of
// signals with versions that pass the original ones a relay function in place of the handler.
// A handler has one relay, kept on the handler, so that disconnect() finds the connection that
// connect() made; every form of the two calls (a function, a receiver and a function, a
// receiver and the name of its function) keeps its meaning, and the receiver is still the
// handler's this-object. Only the delivery of a signal pays for the relay, not the calls of the
// protocol.
class ScriptSignalRelay
{
public:
    // Installs the relaying connect() and disconnect() in engine, which runs script.
    static void install(QScriptEngine& engine, Script* script);

private:
    // The replacements of connect() and disconnect(); their data is the original function.
    static QScriptValue connect(QScriptContext* context, QScriptEngine* engine, void* script);
    static QScriptValue disconnect(QScriptContext* context, QScriptEngine* engine, void* script);
    // Calls the original function of the callee with the handler argument replaced by its relay,
    // made on first use when create is set.
    static QScriptValue forward(QScriptContext* context, QScriptEngine* engine, Script* script,
                                bool create);
    // The relay of handler; an invalid value when it has none and create is not set.
    static QScriptValue relayOf(QScriptValue handler, QScriptEngine* engine, Script* script, bool create);
    // The relay function itself: calls the handler, its data, through the script.
    static QScriptValue relay(QScriptContext* context, QScriptEngine* engine, void* script);
};
