#pragma once

class WidgetDefinition;

// Told of every definition of a definition tree by WidgetDefinitionWalker, in pre-order with
// its depth (the root is at depth 0).
class WidgetDefinitionVisitor
{
public:
    virtual ~WidgetDefinitionVisitor() = default;

    // Called by WidgetDefinitionWalker::walk.
    virtual void visit(const WidgetDefinition* definition, int depth) = 0;
};
