#include "engine/gui/WidgetTreeWalker.h"

#include "engine/gui/Widget.h"
#include "engine/gui/WidgetVisitor.h"

#include <QPointer>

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
    QPointer<Widget> guard(node);
    visitor->visit(node, depth);
    if (!guard)
        return;
    QList<QPointer<Widget>> children;
    for (Widget* child : node->getChildren())
        children.append(child);
    for (const QPointer<Widget>& child : children)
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
