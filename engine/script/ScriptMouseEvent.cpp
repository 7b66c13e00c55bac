/*
 * Converts a mouse event for script handlers by copying its position into a plain script object,
 * which stays valid after the event is gone.
 */
#include "engine/script/ScriptMouseEvent.h"

#include <QMouseEvent>
#include <QScriptEngine>

namespace {

QScriptValue toScript(QScriptEngine* engine, const QMouseEvent* const& event)
{
    if (!event)
        return engine->nullValue();
    QScriptValue position = engine->newObject();
    position.setProperty(QStringLiteral("x"), event->localPos().x());
    position.setProperty(QStringLiteral("y"), event->localPos().y());
    return position;
}

void fromScript(const QScriptValue&, const QMouseEvent*& event)
{
    // Sets the result, so the caller gets no stale pointer.
    event = nullptr;
}

} // namespace

void registerScriptMouseEvent(QScriptEngine& engine)
{
    qScriptRegisterMetaType<const QMouseEvent*>(&engine, &toScript, &fromScript);
}
