/*
 * Visits a definition before its children and resolves each child id through GUIManager on the
 * way. walk() starts the path of ancestors and the count, which walkNode() carries down the
 * recursion: the path ends cycles, while depth and count bound the tree.
 */
#include "engine/gui/WidgetDefinitionWalker.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetDefinitionVisitor.h"

WidgetDefinitionWalker::WidgetDefinitionWalker(WidgetDefinitionVisitor* visitor)
    : visitor(visitor)
{
}

void WidgetDefinitionWalker::walk(const WidgetDefinition* root)
{
    if (!root || !visitor)
        return;
    QList<const WidgetDefinition*> path;
    visited = 0;
    if (WidgetDefinition::fitsTreeSize(&visited, root->getId(), root->getId()))
        walkNode(root, 0, &path);
}

void WidgetDefinitionWalker::walkNode(const WidgetDefinition* node, int depth,
                                      QList<const WidgetDefinition*>* path)
{
    visitor->visit(node, depth);
    path->append(node);
    for (const QString& childId : node->getChildIds()) {
        const WidgetDefinition* child = GUIManager::getDefinition(childId);
        if (!child || path->contains(child))
            continue;
        // Depths count from 0 and levels from 1: the child stands at level depth + 2.
        const QString rootId = path->first()->getId();
        // Depth is tested first, so a child refused for it is not counted. Below a node at depth
        // 127 a child would stand at level 129 and is left out.
        if (WidgetDefinition::fitsTreeDepth(depth + 2, childId, rootId)
            && WidgetDefinition::fitsTreeSize(&visited, childId, rootId))
            walkNode(child, depth + 1, path);
    }
    path->removeLast();
}
