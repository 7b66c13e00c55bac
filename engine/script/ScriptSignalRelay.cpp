/*
 * Puts a relay between a signal and the script function connected to it, so that the handler runs
 * through Script::callHandler. The constructor replaces connect and disconnect on the engine's
 * Function prototype with native functions that keep the originals as their data. forward() swaps
 * the handler for its relay function, calls the original and updates the counts; relay() later
 * takes the handler from its own function's data. Relays are keyed by the handler's object id and
 * dropped when their count reaches zero.
 */
#include "engine/script/ScriptSignalRelay.h"

#include "engine/core/ContentErrors.h"
#include "engine/script/Script.h"

#include <QScriptContext>
#include <QScriptEngine>

ScriptSignalRelay::ScriptSignalRelay(QScriptEngine& engine, Script* script)
    : engine(engine)
    , script(script)
{
    QScriptValue prototype =
        engine.globalObject().property(QStringLiteral("Function")).property(QStringLiteral("prototype"));
    const auto replace = [&](const QString& name, QScriptEngine::FunctionWithArgSignature function) {
        QScriptValue replacement = engine.newFunction(function, this);
        // The original must be read before the next line overwrites it, since forward() calls it
        // through this data.
        replacement.setData(prototype.property(name));
        prototype.setProperty(name, replacement, prototype.propertyFlags(name));
    };
    replace(QStringLiteral("connect"), &ScriptSignalRelay::connect);
    replace(QStringLiteral("disconnect"), &ScriptSignalRelay::disconnect);
}

int ScriptSignalRelay::relayCount() const
{
    return relays.size();
}

QScriptValue ScriptSignalRelay::connect(QScriptContext* context, QScriptEngine*, void* relays)
{
    return static_cast<ScriptSignalRelay*>(relays)->forward(context, true);
}

QScriptValue ScriptSignalRelay::disconnect(QScriptContext* context, QScriptEngine*, void* relays)
{
    return static_cast<ScriptSignalRelay*>(relays)->forward(context, false);
}

QScriptValue ScriptSignalRelay::relay(QScriptContext* context, QScriptEngine*, void* script)
{
    return static_cast<Script*>(script)->callHandler(context->callee().data(), context->thisObject(),
                                                     context->argumentsObject());
}

// Arguments that name no function go to the original unchanged, which reports them as it
// always does; so does a disconnect() of a function that was never connected.
QScriptValue ScriptSignalRelay::forward(QScriptContext* context, bool connecting)
{
    // The total grows with each successful connect() and a disconnect() does not lower it, so
    // connecting and disconnecting in turn reaches the limit too.
    if (connecting && connectionsMade >= ConnectionLimit)
        return refuseConnection(context);
    QScriptValueList arguments;
    for (int i = 0; i < context->argumentCount(); ++i)
        arguments << context->argument(i);
    const QScriptValue handler = handlerOf(arguments);
    // With one argument the handler is at index 0; in connect(receiver, handler) it is at index 1.
    // A disconnect() must pass the same relay function as the connect() did, or the engine finds
    // no match.
    if (const Relay* found = relayOf(handler, connecting))
        arguments[arguments.size() > 1 ? 1 : 0] = found->function;
    const QScriptValue result = context->callee().data().call(context->thisObject(), arguments);
    const bool succeeded = !engine.hasUncaughtException();
    // A failed call changes the count by 0, which still erases a relay just made for it, as its
    // count is 0; a relay with 2 connections stays.
    count(handler, succeeded ? (connecting ? 1 : -1) : 0);
    if (succeeded && connecting)
        ++connectionsMade;
    return result;
}

QScriptValue ScriptSignalRelay::refuseConnection(QScriptContext* context)
{
    const QString message = QString("Function.prototype.connect: the script has made %1 "
                                    "connections, the most a script may make")
                                .arg(ConnectionLimit);
    // The log gets one entry, while the script gets the RangeError at every refused call.
    if (!refusalLogged) {
        refusalLogged = true;
        reportContentError(__FILE__, __LINE__,
                           QString("Script '%1': %2; its further connect() calls fail")
                               .arg(script->getFileName(), message));
    }
    return context->throwError(QScriptContext::RangeError, message);
}

QScriptValue ScriptSignalRelay::handlerOf(const QScriptValueList& arguments)
{
    if (arguments.isEmpty())
        return QScriptValue();
    const QScriptValue& handler = arguments.at(arguments.size() > 1 ? 1 : 0);
    if (handler.isFunction() || arguments.size() == 1)
        return handler;
    // The second argument may also name a method of the first: connect(obj, 'onClick') gives
    // obj.onClick.
    return arguments.first().property(handler.toString());
}

ScriptSignalRelay::Relay* ScriptSignalRelay::relayOf(const QScriptValue& handler, bool make)
{
    if (!handler.isFunction())
        return nullptr;
    const qint64 id = handler.objectId();
    auto found = relays.find(id);
    if (found != relays.end())
        return &found.value();
    if (!make)
        return nullptr;
    Relay& relay = relays[id];
    // Holding the handler keeps it from being collected, so its id cannot pass to another function
    // while the entry exists.
    relay.handler = handler;
    relay.function = engine.newFunction(&ScriptSignalRelay::relay, script);
    relay.function.setData(handler);
    return &relay;
}

void ScriptSignalRelay::count(const QScriptValue& handler, int change)
{
    if (!handler.isFunction())
        return;
    auto found = relays.find(handler.objectId());
    if (found == relays.end())
        return;
    found->connections += change;
    if (found->connections <= 0)
        relays.erase(found);
}
