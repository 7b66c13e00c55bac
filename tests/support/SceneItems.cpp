/*
 * Walks a level's widget definitions with a visitor that gathers the ids of those typed Item, in
 * visiting order.
 */
#include "support/SceneItems.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetDefinitionVisitor.h"
#include "engine/gui/WidgetDefinitionWalker.h"

namespace {

class ItemCollector : public WidgetDefinitionVisitor
{
public:
    void visit(const WidgetDefinition* definition, int) override
    {
        if (definition->getType() == QLatin1String("Item"))
            ids << definition->getId();
    }

    QStringList ids;
};

} // namespace

QStringList sceneItemIds(const QString& levelId)
{
    ItemCollector collector;
    // The walker reports to the collector through visit(), so the ids are complete once walk()
    // returns.
    WidgetDefinitionWalker(&collector).walk(GUIManager::getDefinition(levelId));
    return collector.ids;
}
