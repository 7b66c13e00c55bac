// A widget file; every top-level definition it gives is then built into a widget tree (its
// sprites, fonts and strings missing), as the game builds its screens, and deleted by the
// caller that owns it.
#include "FuzzEngine.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/gui/GUIManager.h"

OSTREL_FUZZ_TARGET(widget_file)
{
    FuzzEngine engine;
    GUIManager::loadWidgetFile(FuzzEnvironment::packFile(data), true);
    for (const QString& id : GUIManager::getDefinitionIds())
        if (GUIManager::isTopLevelDefinition(id))
            GUIManager::deleteWidget(GUIManager::createWidget(id, nullptr, 0));
}
