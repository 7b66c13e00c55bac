#pragma once

#include "engine/script/ScriptObject.h"

// The log as scripts see it (the global "Log"). Each call takes its message and has no effect:
// nothing is written, shown, emitted or stored.
class ScriptLogger : public ScriptObject
{
    Q_OBJECT

public:
    // A wrapper of the owner's service object.
    ScriptLogger(QObject* serviceObject, Script* owner);

    Q_INVOKABLE void error(const QString& msg);
    Q_INVOKABLE void warn(const QString& msg);
    Q_INVOKABLE void info(const QString& msg);
    Q_INVOKABLE void debug(const QString& msg);
};
