#pragma once

#include <QList>

class WidgetDefinition;
class WidgetDefinitionVisitor;

// Walks a definition tree depth-first in pre-order, following child ids through the GUI
// manager's registry, and tells the visitor of each definition with its depth. Child ids
// without a definition are skipped, and so is a child id that names a definition further up
// the same path, so a cycle in the files ends there, and one that would nest deeper than
// WidgetDefinition::MaxTreeDepth levels or come past WidgetDefinition::MaxTreeSize visited
// definitions (with an error logged). base_widget is not followed.
class WidgetDefinitionWalker
{
public:
    // Keeps the visitor (not owned).
    explicit WidgetDefinitionWalker(WidgetDefinitionVisitor* visitor);

    // Visits root at depth 0 and its child definitions below it; nothing for a null root.
    void walk(const WidgetDefinition* root);

private:
    void walkNode(const WidgetDefinition* node, int depth, QList<const WidgetDefinition*>* path);

    WidgetDefinitionVisitor* visitor;
    // The definitions visited in the current walk.
    int visited = 0;
};
