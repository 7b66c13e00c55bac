/*
 * Connects a widget to a script in both directions. Property reads and writes go down to the
 * widget after a null test, and the widget's mouse signals come up through signals of the same
 * names on the wrapper, to which script handlers can connect. Other widgets that a script reaches
 * from here, by id or as the tool tip, are handed out through the owning script's wrapObject.
 */
#include "engine/script/ScriptWidget.h"

#include "engine/gui/Widget.h"
#include "engine/script/Script.h"

ScriptWidget::ScriptWidget(QObject* object, Script* owner)
    : ScriptObject(object, owner)
{
    // The base class is already constructed here, so getObject() can be used.
    Widget* w = widget();
    if (!w)
        return;
    // Each connection joins signal to signal, so the wrapper emits its own with the same
    // arguments. Qt drops the connections when either object is destroyed.
    connect(w, &Widget::doubleClicked, this, &ScriptWidget::doubleClicked);
    connect(w, &Widget::pressed, this, &ScriptWidget::pressed);
    connect(w, &Widget::released, this, &ScriptWidget::released);
    connect(w, &Widget::entered, this, &ScriptWidget::entered);
    connect(w, &Widget::exited, this, &ScriptWidget::exited);
    connect(w, &Widget::move, this, &ScriptWidget::move);
}

Widget* ScriptWidget::widget() const
{
    // Unchecked: the constructor must be given a Widget or null.
    return static_cast<Widget*>(getObject());
}

QScriptValue ScriptWidget::wrap(QObject* object) const
{
    Script* owner = getOwner();
    // Without an owner or an object the result is an invalid QScriptValue, so a failed search
    // needs no test in the callers.
    return owner && object ? owner->wrapObject(object) : QScriptValue();
}

QString ScriptWidget::getId() const
{
    return widget() ? widget()->getId() : QString();
}

float ScriptWidget::getX() const
{
    return widget() ? widget()->getX() : 0.0f;
}

void ScriptWidget::setX(float x)
{
    if (widget())
        widget()->setX(x);
}

float ScriptWidget::getY() const
{
    return widget() ? widget()->getY() : 0.0f;
}

void ScriptWidget::setY(float y)
{
    if (widget())
        widget()->setY(y);
}

float ScriptWidget::getWidth() const
{
    return widget() ? widget()->getWidth() : 0.0f;
}

float ScriptWidget::getHeight() const
{
    return widget() ? widget()->getHeight() : 0.0f;
}

bool ScriptWidget::isVisible() const
{
    return widget() && widget()->isVisible();
}

void ScriptWidget::setVisible(bool visible)
{
    if (widget())
        widget()->setVisible(visible);
}

bool ScriptWidget::isEnabled() const
{
    return widget() && widget()->isEnabled();
}

void ScriptWidget::setEnabled(bool enabled)
{
    if (widget())
        widget()->setEnabled(enabled);
}

bool ScriptWidget::isActive() const
{
    return widget() && widget()->isActive();
}

void ScriptWidget::setActive(bool active)
{
    if (widget())
        widget()->setActive(active);
}

QScriptValue ScriptWidget::getToolTip() const
{
    return widget() ? wrap(widget()->getToolTip()) : QScriptValue();
}

QScriptValue ScriptWidget::findWidget(const QString& id) const
{
    return widget() ? wrap(widget()->findWidget(id)) : QScriptValue();
}

QStringList ScriptWidget::getChildIds() const
{
    return widget() ? widget()->getChildIds() : QStringList();
}
