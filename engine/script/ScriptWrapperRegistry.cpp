/*
 * Holds one heap-allocated table, reached through a static pointer, that maps class names to
 * wrapper factories. registerEngineWrappers() has to run before a factory can be added, since
 * registerFactory() refuses while the pointer is null. The hash serves the look-ups, while a
 * separate list of names keeps the order of registration, which a QHash does not.
 */
#include "engine/script/ScriptWrapperRegistry.h"

#include "engine/script/ScriptButton.h"
#include "engine/script/ScriptColorPanel.h"
#include "engine/script/ScriptDynamicLabel.h"
#include "engine/script/ScriptPanel.h"
#include "engine/script/ScriptParticleLayer.h"
#include "engine/script/ScriptParticlePanel.h"
#include "engine/script/ScriptParticleSystem.h"
#include "engine/script/ScriptSprite.h"
#include "engine/script/ScriptStaticLabel.h"
#include "engine/script/ScriptToolTip.h"
#include "engine/script/ScriptWidget.h"

ScriptWrapperRegistry* ScriptWrapperRegistry::registry = nullptr;

void ScriptWrapperRegistry::registerEngineWrappers()
{
    if (registry)
        return;
    // Set before the first registerFactory() call, which would otherwise return false and leave
    // the new factory without an owner.
    registry = new ScriptWrapperRegistry;
    registerFactory(new ScriptWidgetFactory("Widget"));
    registerFactory(new ScriptButtonFactory("Button"));
    registerFactory(new ScriptPanelFactory("Panel"));
    registerFactory(new ScriptSpriteFactory("Sprite"));
    registerFactory(new ScriptColorPanelFactory("ColorPanel"));
    registerFactory(new ScriptStaticLabelFactory("StaticLabel"));
    registerFactory(new ScriptDynamicLabelFactory("DynamicLabel"));
    registerFactory(new ScriptParticlePanelFactory("ParticlePanel"));
    registerFactory(new ScriptParticleLayerFactory("ParticleLayer"));
    registerFactory(new ScriptParticleSystemFactory("ParticleSystem"));
    registerFactory(new ScriptToolTipFactory("ToolTip"));
}

bool ScriptWrapperRegistry::registerFactory(ScriptWrapperFactory* factory)
{
    if (!registry || !factory)
        return false;
    const QString className = factory->getClassName();
    if (registry->factories.contains(className))
        return false;
    // Hash and list grow together and only past the duplicate check, so a registered name is in
    // both exactly once.
    registry->factories.insert(className, factory);
    registry->classNames.append(className);
    return true;
}

ScriptWrapperFactory* ScriptWrapperRegistry::find(const QString& className)
{
    return registry ? registry->factories.value(className, nullptr) : nullptr;
}

QStringList ScriptWrapperRegistry::getClassNames()
{
    return registry ? registry->classNames : QStringList();
}

bool ScriptWrapperRegistry::exists()
{
    return registry != nullptr;
}

void ScriptWrapperRegistry::shutdown()
{
    // The destructor takes the factories along, the game's own included; with the pointer cleared,
    // a later registerEngineWrappers() starts a fresh table.
    delete registry;
    registry = nullptr;
}

ScriptWrapperRegistry::~ScriptWrapperRegistry()
{
    qDeleteAll(factories);
}
