/*
 * Tells whether a remembered widget is still alive. track() and forget() maintain a table of live
 * widgets and a count of destructions; get() searches the table only when that count has moved
 * since the guard last matched it.
 */
#include "engine/gui/WidgetGuard.h"

#include "engine/gui/Widget.h"

#include <QHash>

namespace {

// The widgets alive, with their numbers; widgets live on the GUI thread alone.
QHash<const Widget*, quint64>& liveWidgets()
{
    static QHash<const Widget*, quint64> widgets;
    return widgets;
}

quint64 lastSerial = 0;
quint64 destructions = 0;

} // namespace

WidgetGuard::WidgetGuard(Widget* widget)
    : widget(widget), serial(widget ? widget->guardSerial : 0), destroyedSeen(destructions)
{
}

Widget* WidgetGuard::get() const
{
    if (!widget || destroyedSeen == destructions)
        return widget;
    const auto found = liveWidgets().constFind(widget);
    if (found == liveWidgets().constEnd() || found.value() != serial) {
        // Clearing the pointer makes the null answer final and spares later calls the search.
        widget = nullptr;
        return nullptr;
    }
    destroyedSeen = destructions;
    return widget;
}

quint64 WidgetGuard::track(const Widget* widget)
{
    liveWidgets().insert(widget, ++lastSerial);
    return lastSerial;
}

void WidgetGuard::forget(const Widget* widget)
{
    ++destructions;
    liveWidgets().remove(widget);
}
