#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class ScriptWrapperFactory;

// The process-wide table from an engine object's meta-object class name to the factory of its
// script wrapper. The engine fills it when it starts and empties it first when it shuts down;
// the game adds factories of its own. Only an object's own class counts: an unregistered
// subclass of a registered class has no factory. Every static call does nothing and returns
// null or an empty list while the registry does not exist.
class ScriptWrapperRegistry
{
public:
    // Makes the registry unless it exists (then nothing happens) and registers the engine's
    // factories, in this order: Widget, Button, Panel, Sprite, ColorPanel, StaticLabel,
    // DynamicLabel, ParticlePanel, ParticleLayer, ParticleSystem, ToolTip.
    static void registerEngineWrappers();

    // Stores factory under its class name and takes it over, unless the name is registered
    // already: the first registration of a name wins, and a factory that is not stored stays
    // the caller's. False when it was not stored (also without a registry or for null).
    static bool registerFactory(ScriptWrapperFactory* factory);

    // The factory registered under className, or null.
    static ScriptWrapperFactory* find(const QString& className);

    // The registered class names, in the order they were registered.
    static QStringList getClassNames();

    // Whether the registry exists.
    static bool exists();

    // Deletes every registered factory and the registry.
    static void shutdown();

private:
    ScriptWrapperRegistry() = default;
    ~ScriptWrapperRegistry();

    static ScriptWrapperRegistry* registry;

    QHash<QString, ScriptWrapperFactory*> factories;
    QStringList classNames;
};
