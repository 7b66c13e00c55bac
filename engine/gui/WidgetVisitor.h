#pragma once

#include <QObject>

class Widget;

// Told of every widget of a tree by WidgetTreeWalker, in pre-order with its depth (the root
// is at depth 0). Implementers with nothing to do in one of the two give it an empty body.
// A QObject that is also a visitor lists Q_INTERFACES(WidgetVisitor), so that
// qt_metacast("WidgetVisitor") and qobject_cast<WidgetVisitor*> find its visitor part.
class WidgetVisitor
{
public:
    virtual ~WidgetVisitor() = default;

    // Called by WidgetTreeWalker::walk.
    virtual void visit(Widget* widget, int depth) = 0;

    // Called by WidgetTreeWalker::walkConst.
    virtual void visitConst(const Widget* widget, int depth) = 0;
};

Q_DECLARE_INTERFACE(WidgetVisitor, "WidgetVisitor")
