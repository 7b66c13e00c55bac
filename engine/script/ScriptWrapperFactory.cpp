/*
 * Keeps the class name given at construction, under which ScriptWrapperRegistry files the factory.
 */
#include "engine/script/ScriptWrapperFactory.h"

ScriptWrapperFactory::ScriptWrapperFactory(const QString& className)
    : className(className)
{
}

ScriptWrapperFactory::~ScriptWrapperFactory() = default;

QString ScriptWrapperFactory::getClassName() const
{
    return className;
}
