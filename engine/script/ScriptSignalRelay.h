#pragma once

#include <QHash>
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
// A handler has one relay, so that disconnect() finds the connection that connect() made; every
// form of the two calls (a function, a receiver and a function, a receiver and the name of its
// function) keeps its meaning, and the receiver is still the handler's this-object. Only the
// delivery of a signal pays for the relay, not the calls of the protocol.
//
// The tie between a handler and its relay is kept here, by the handler's identity, where no
// script can reach it: a script cannot hand connect() a relay of its own making, nor take the
// relay of one function for another.
class ScriptSignalRelay
{
public:
    // Installs the relaying connect() and disconnect() in engine, which runs script.
    ScriptSignalRelay(QScriptEngine& engine, Script* script);

    ScriptSignalRelay(const ScriptSignalRelay&) = delete;
    ScriptSignalRelay& operator=(const ScriptSignalRelay&) = delete;

    // The number of handlers that have a relay (connected at least once and not yet
    // disconnected as often).
    int relayCount() const;

private:
    // A handler, its relay and how many connections the relay has.
    struct Relay
    {
        QScriptValue handler;
        QScriptValue function;
        int connections = 0;
    };

    // The replacements of connect() and disconnect(); their data is the original function.
    static QScriptValue connect(QScriptContext* context, QScriptEngine* engine, void* relays);
    static QScriptValue disconnect(QScriptContext* context, QScriptEngine* engine, void* relays);
    // The relay function itself: calls the handler, its data, through the script.
    static QScriptValue relay(QScriptContext* context, QScriptEngine* engine, void* script);

    // Calls the original function of the callee with the handler argument replaced by its
    // relay, made on first use when connecting; counts the connections that succeed.
    QScriptValue forward(QScriptContext* context, bool connecting);
    // The function of the arguments that a connection calls: the only argument, or the second
    // after a receiver, as a function or as the name of the receiver's function.
    static QScriptValue handlerOf(const QScriptValueList& arguments);
    // The relay of handler, made when make is set and it has none; null when there is none.
    Relay* relayOf(const QScriptValue& handler, bool make);
    // Adds change to the connections of the handler's relay (1 for one made, -1 for one ended,
    // 0 for a call that failed), and forgets a relay left with none.
    void count(const QScriptValue& handler, int change);

    QScriptEngine& engine;
    Script* script;
    // The relays by their handlers' object ids. Holding the handler keeps it alive, so that
    // its id is not given to another object while its relay is kept.
    QHash<qint64, Relay> relays;
};
