#pragma once

#include <QString>

class QObject;
class Script;
class ScriptObject;

// Makes the script wrappers of one engine class, named by its meta-object class name.
class ScriptWrapperFactory
{
public:
    // A factory for objects whose meta-object class name is className.
    explicit ScriptWrapperFactory(const QString& className);
    virtual ~ScriptWrapperFactory();

    // A new wrapper of object owned by script, on every call.
    virtual ScriptObject* create(QObject* object, Script* script) = 0;

    // The class name the factory serves.
    QString getClassName() const;

private:
    QString className;
};

// The factory of one wrapper class: create() makes a Wrapper. Base is the factory class it
// extends, so that the factories follow the family of their wrappers
// (ScriptPanelFactory extends ScriptWidgetFactory).
template <class Wrapper, class Base = ScriptWrapperFactory>
class ScriptWrapperFactoryOf : public Base
{
public:
    using Base::Base;

    ScriptObject* create(QObject* object, Script* script) override
    {
        return new Wrapper(object, script);
    }
};
