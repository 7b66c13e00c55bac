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
//
// A script makes at most ConnectionLimit connections over its life; past them connect() throws
// a script error and the first refusal is logged.
class ScriptSignalRelay
{
public:
    // The script engine gives each connection made to one object's signals a slot number of
    // its own and never reuses one, not even after a disconnect; Qt keeps a connection's slot
    // number in 16 bits. The 65,532nd connection ever made to one object therefore calls a
    // member of Qt's own in its place, and the 65,536th crashes the game when its signal comes.
    // A game's script connects a few handlers; ten thousand over a script's life leave room for
    // a screen that connects handlers to hundreds of widgets each time it is shown, and keep
    // all of a script's connections together six times below the count that breaks one object.
    static constexpr int ConnectionLimit = 10000;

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
    // Throws the script error of a connection past the limit, logged the first time.
    QScriptValue refuseConnection(QScriptContext* context);
    // Adds change to the connections of the handler's relay (1 for one made, -1 for one ended,
    // 0 for a call that failed), and forgets a relay left with none.
    void count(const QScriptValue& handler, int change);

    QScriptEngine& engine;
    Script* script;
    // The relays by their handlers' object ids. Holding the handler keeps it alive, so that
    // its id is not given to another object while its relay is kept.
    QHash<qint64, Relay> relays;
    int connectionsMade = 0;
    bool refusalLogged = false;
};
