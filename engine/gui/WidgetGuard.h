#pragma once

#include <QTypeInfo>

class Widget;

// A pointer to a widget that reads null once the widget's destruction has begun, for the
// walks of every frame over the widget tree: any handler they call may delete widgets. While no
// widget is destroyed it is a plain pointer; after a destruction, it asks the register of live
// widgets once, by address and by the number each widget was given when made, so that a new
// widget made at a deleted one's address is not taken for it.
class WidgetGuard
{
public:
    WidgetGuard() = default;
    // A guard of widget, which is alive, or of none when null.
    WidgetGuard(Widget* widget);

    // The widget, or null once its destruction has begun.
    Widget* get() const;
    operator Widget*() const { return get(); }

    // Files a widget being made and gives the number that tells it apart from every other.
    static quint64 track(const Widget* widget);
    // Takes a widget whose destruction begins out of the register.
    static void forget(const Widget* widget);

private:
    mutable Widget* widget = nullptr;
    quint64 serial = 0;
    mutable quint64 destroyedSeen = 0; // the destructions counted when last found alive
};

Q_DECLARE_TYPEINFO(WidgetGuard, Q_PRIMITIVE_TYPE);
