/*
 * Hands new loaders to the GUI manager and deletes those it does not keep.
 */
#include "engine/gui/LoaderRegistration.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/WidgetLoader.h"

void registerNewLoaders(std::initializer_list<WidgetLoader*> loaders)
{
    for (WidgetLoader* loader : loaders) {
        if (!loader)
            continue;
        const QString name = loader->getTypeName();
        // Asked before registering, because afterwards hasLoader is also true when another loader
        // holds the name.
        const bool taken = GUIManager::hasLoader(name);
        if (!taken)
            GUIManager::registerLoader(loader);
        if (taken || !GUIManager::hasLoader(name))
            delete loader;
    }
}
