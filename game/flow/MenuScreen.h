#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Widget;

// The base of the full-screen menu screens that the menu manager switches between. A screen
// owns one widget tree made from a widget definition and hands showing, enabling and the
// per-frame update to its subclass. It declares no meta-object of its own, so each screen
// reports its own class name.
class MenuScreen : public QObject
{
public:
    // With a non-empty id, builds the tree of that definition as a top-level widget of layer 0,
    // hidden and disabled; with an empty id the screen has no tree (the subclass makes its own
    // widgets).
    explicit MenuScreen(const QString& widgetId);
    // Deletes the tree.
    ~MenuScreen() override;

    // Shows or hides the tree; nothing without one.
    virtual void setVisible(bool visible);
    // Enables or disables the tree; nothing without one.
    virtual void setEnabled(bool enabled);
    // One frame of the screen while it is current; nothing here.
    virtual void update(float deltaTime);

    // The root of the tree, or null.
    Widget* getWidget() const;

protected:
    // Guarded: the GUI manager's shutdown deletes every top-level tree, this one included.
    QPointer<Widget> widget;
};
