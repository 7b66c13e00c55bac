/*
 * Accepts a script's log calls and discards their messages, so scripts that log still run.
 */
#include "engine/script/ScriptLogger.h"

ScriptLogger::ScriptLogger(QObject* serviceObject, Script* owner)
    : ScriptObject(serviceObject, owner)
{
}

void ScriptLogger::error(const QString&)
{
}

void ScriptLogger::warn(const QString&)
{
}

void ScriptLogger::info(const QString&)
{
}

void ScriptLogger::debug(const QString&)
{
}
