#pragma once

#include "engine/gui/Widget.h"

#include <QList>
#include <QPointer>

// A copy of a list of widgets whose entries read null once their widget is deleted, so that a
// walk over it survives a handler that deletes a widget of the list.
using GuardedWidgetList = QList<QPointer<Widget>>;

// The guarded copy of any container of Widget pointers, in its order.
template <typename Widgets>
GuardedWidgetList guardedCopy(const Widgets& widgets)
{
    GuardedWidgetList copy;
    copy.reserve(int(widgets.size()));
    for (Widget* widget : widgets)
        copy.append(widget);
    return copy;
}
