#include "engine/script/ScriptSignalRelay.h"

#include "engine/script/Script.h"

#include <QScriptContext>
#include <QScriptEngine>

namespace {

// The property of a handler that holds its relay, hidden from enumeration.
QString relayProperty()
{
    return QStringLiteral("__signalRelay__");
}

} // namespace

void ScriptSignalRelay::install(QScriptEngine& engine, Script* script)
{
    QScriptValue prototype =
        engine.globalObject().property(QStringLiteral("Function")).property(QStringLiteral("prototype"));
    const auto replace = [&](const QString& name, QScriptEngine::FunctionWithArgSignature function) {
        QScriptValue replacement = engine.newFunction(function, script);
        replacement.setData(prototype.property(name));
        prototype.setProperty(name, replacement, prototype.propertyFlags(name));
    };
    replace(QStringLiteral("connect"), &ScriptSignalRelay::connect);
    replace(QStringLiteral("disconnect"), &ScriptSignalRelay::disconnect);
}

QScriptValue ScriptSignalRelay::connect(QScriptContext* context, QScriptEngine* engine, void* script)
{
    return forward(context, engine, static_cast<Script*>(script), true);
}

QScriptValue ScriptSignalRelay::disconnect(QScriptContext* context, QScriptEngine* engine, void* script)
{
    return forward(context, engine, static_cast<Script*>(script), false);
}

// The handler is the only argument, or the second after a receiver: a function, or the name of
// the receiver's function. Arguments that name no function go to the original unchanged, which
// reports them as it always does.
QScriptValue ScriptSignalRelay::forward(QScriptContext* context, QScriptEngine* engine, Script* script,
                                        bool create)
{
    QScriptValueList arguments;
    for (int i = 0; i < context->argumentCount(); ++i)
        arguments << context->argument(i);
    if (!arguments.isEmpty()) {
        QScriptValue& handlerArgument = arguments[arguments.size() > 1 ? 1 : 0];
        const QScriptValue handler = handlerArgument.isFunction() || arguments.size() == 1
                                         ? handlerArgument
                                         : arguments.first().property(handlerArgument.toString());
        const QScriptValue relay = relayOf(handler, engine, script, create);
        if (relay.isValid())
            handlerArgument = relay;
    }
    return context->callee().data().call(context->thisObject(), arguments);
}

QScriptValue ScriptSignalRelay::relayOf(QScriptValue handler, QScriptEngine* engine, Script* script,
                                        bool create)
{
    if (!handler.isFunction())
        return QScriptValue();
    QScriptValue relay = handler.property(relayProperty(), QScriptValue::ResolveLocal);
    if (relay.isValid() || !create)
        return relay;
    relay = engine->newFunction(&ScriptSignalRelay::relay, script);
    relay.setData(handler);
    handler.setProperty(relayProperty(), relay,
                        QScriptValue::SkipInEnumeration | QScriptValue::ReadOnly | QScriptValue::Undeletable);
    return relay;
}

QScriptValue ScriptSignalRelay::relay(QScriptContext* context, QScriptEngine*, void* script)
{
    return static_cast<Script*>(script)->callHandler(context->callee().data(), context->thisObject(),
                                                     context->argumentsObject());
}
