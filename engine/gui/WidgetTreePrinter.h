#pragma once

#include "engine/gui/WidgetVisitor.h"

#include <QList>
#include <QString>

// A debugging visitor that writes one line per widget to the debug output: two blanks per
// level, the id, the class name, v or !v, e or !e, and the position relative to the parent
// truncated to integers, as in "  ok_button (Button, v, !e) (120, 40)".
class WidgetTreePrinter : public WidgetVisitor
{
public:
    // Both print the widget's line.
    void visit(Widget* widget, int depth) override;
    void visitConst(const Widget* widget, int depth) override;

    // The line of one widget at the depth.
    static QString formatLine(const Widget* widget, int depth);

    // Prints the tree of root; nothing for a null root.
    void printTree(const Widget* root);

    // Prints the tree of every widget of the list, in list order.
    void printWidgets(const QList<Widget*>& roots);
};
