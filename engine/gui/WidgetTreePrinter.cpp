/*
 * Writes widget trees to the debug output. printTree() hands this object to a WidgetTreeWalker as
 * its visitor, and both visit methods print the line that formatLine() builds.
 */
#include "engine/gui/WidgetTreePrinter.h"

#include "engine/gui/Widget.h"
#include "engine/gui/WidgetTreeWalker.h"

#include <QtDebug>

void WidgetTreePrinter::visit(Widget* widget, int depth)
{
    visitConst(widget, depth);
}

void WidgetTreePrinter::visitConst(const Widget* widget, int depth)
{
    // Without noquote() the stream would put the string in quotation marks.
    qDebug().noquote() << formatLine(widget, depth);
}

QString WidgetTreePrinter::formatLine(const Widget* widget, int depth)
{
    const Float2& position = widget->getPosition();
    // The arg() calls apply to the last literal alone, so a "%1" inside an id is printed as it
    // stands.
    return QString(depth * 2, QLatin1Char(' ')) + widget->getId() + QStringLiteral(" (")
        + QLatin1String(widget->metaObject()->className())
        + (widget->isVisible() ? QStringLiteral(", v") : QStringLiteral(", !v"))
        + (widget->isEnabled() ? QStringLiteral(", e") : QStringLiteral(", !e"))
        + QStringLiteral(")")
        + QStringLiteral(" (%1, %2)").arg(int(position.x)).arg(int(position.y));
}

void WidgetTreePrinter::printTree(const Widget* root)
{
    if (!root)
        return;
    WidgetTreeWalker walker(this);
    walker.walkConst(root);
}

void WidgetTreePrinter::printWidgets(const QList<Widget*>& roots)
{
    for (const Widget* root : roots)
        printTree(root);
}
