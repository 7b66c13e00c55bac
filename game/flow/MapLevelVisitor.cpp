/*
 * Sorts map widgets into two hashes keyed by level id: a tree walk fills them through visit(), and
 * the two lookups read them afterwards.
 */
#include "game/flow/MapLevelVisitor.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetDefinition.h"

QStringList MapLevelVisitor::dataNames()
{
    return {"level_id", "entered"};
}

void MapLevelVisitor::visit(Widget* widget, int)
{
    const WidgetDefinition* definition = GUIManager::getDefinition(widget->getId());
    if (!definition)
        return;
    // A widget that names no level, such as plain decoration, is left out of both hashes.
    const QString levelId = definition->getString("level_id", false, QString());
    if (levelId.isEmpty())
        return;
    if (definition->getBool("entered", true, false))
        enteredButtons.insert(levelId, widget);
    else
        notEnteredButtons.insert(levelId, widget);
}

void MapLevelVisitor::visitConst(const Widget*, int)
{
}

Widget* MapLevelVisitor::enteredWidget(const QString& levelId) const
{
    // For a level that was not filed, QHash gives a default value, here a null pointer.
    return enteredButtons.value(levelId);
}

Widget* MapLevelVisitor::notEnteredWidget(const QString& levelId) const
{
    return notEnteredButtons.value(levelId);
}
