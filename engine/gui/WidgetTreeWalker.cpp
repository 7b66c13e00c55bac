/*
 * Two recursive walks, one that lets the visitor change the tree and one that only reads it. The
 * entry points test root and visitor once, so the recursive steps use the visitor without a test.
 */
#include "engine/gui/WidgetTreeWalker.h"

#include "engine/gui/GuardedWidgets.h"
#include "engine/gui/WidgetVisitor.h"

WidgetTreeWalker::WidgetTreeWalker(WidgetVisitor* visitor)
    : visitor(visitor)
{
}

void WidgetTreeWalker::walk(Widget* root)
{
    if (root && visitor)
        walkNode(root, 0);
}

void WidgetTreeWalker::walkConst(const Widget* root)
{
    if (root && visitor)
        walkConstNode(root, 0);
}

void WidgetTreeWalker::walkNode(Widget* node, int depth)
{
    const WidgetGuard guard(node);
    visitor->visit(node, depth);
    // The visit may have deleted the node; its children must not be read then.
    if (!guard)
        return;
    // Each child is tested at its turn, as visiting one may delete a later sibling.
    for (Widget* child : guardedCopy(node->getChildren()))
        if (child)
            walkNode(child, depth + 1);
}

void WidgetTreeWalker::walkConstNode(const Widget* node, int depth)
{
    visitor->visitConst(node, depth);
    const QVector<Widget*> children = node->getChildren();
    for (const Widget* child : children)
        walkConstNode(child, depth + 1);
}
