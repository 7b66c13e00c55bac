#pragma once

class Widget;

// Told of every widget of a tree by WidgetTreeWalker, in pre-order with its depth (the root
// is at depth 0). Implementers with nothing to do in one of the two give it an empty body.
class WidgetVisitor
{
public:
    virtual ~WidgetVisitor() = default;

    // Called by WidgetTreeWalker::walk.
    virtual void visit(Widget* widget, int depth) = 0;

    // Called by WidgetTreeWalker::walkConst.
    virtual void visitConst(const Widget* widget, int depth) = 0;
};
