#pragma once

#include "engine/gui/Widget.h"
#include "engine/gui/WidgetGuard.h"

#include <QVarLengthArray>

// A copy of a list of widgets whose entries read null once their widget is deleted, so that a
// walk over it survives a handler that deletes a widget of the list. The walks of every frame
// (drawing and updating the tree) copy each widget's children: a short list stays on the
// stack, without an allocation for the list or its entries.
using GuardedWidgetList = QVarLengthArray<WidgetGuard, 16>;

// The guarded copy of any container of Widget pointers, in its order.
template <typename Widgets>
GuardedWidgetList guardedCopy(const Widgets& widgets)
{
    GuardedWidgetList copy;
    copy.reserve(int(widgets.size()));
    for (Widget* widget : widgets)
        copy.append(WidgetGuard(widget));
    return copy;
}
