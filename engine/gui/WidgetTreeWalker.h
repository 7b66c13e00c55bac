#pragma once

class Widget;
class WidgetVisitor;

// Walks a widget tree depth-first in pre-order and tells the visitor of each widget with its
// depth. A node is visited before its children list is read, so children that the visitor
// adds to the node it visits are walked; changes to a children list while its children are
// walked change neither the order nor the set of that walk.
class WidgetTreeWalker
{
public:
    // Keeps the visitor (not owned).
    explicit WidgetTreeWalker(WidgetVisitor* visitor);

    // Calls WidgetVisitor::visit for root and every descendant; nothing for a null root.
    void walk(Widget* root);

    // The same walk calling WidgetVisitor::visitConst.
    void walkConst(const Widget* root);

private:
    void walkNode(Widget* node, int depth);
    void walkConstNode(const Widget* node, int depth);

    WidgetVisitor* visitor;
};
