#pragma once

#include "engine/script/ScriptObject.h"
#include "engine/script/ScriptWrapperFactory.h"

#include <QScriptValue>
#include <QStringList>

#include <QMouseEvent>
class Widget;

// A widget as scripts see it: its signals relayed, its position, size, visibility and enabled
// state, its tool tip and a search of its subtree. Once the widget is deleted, the calls do
// nothing and the reads give 0, false, an empty text or undefined.
class ScriptWidget : public ScriptObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ getId)
    Q_PROPERTY(float x READ getX WRITE setX)
    Q_PROPERTY(float y READ getY WRITE setY)
    Q_PROPERTY(float width READ getWidth)
    Q_PROPERTY(float height READ getHeight)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool active READ isActive WRITE setActive)
    Q_PROPERTY(QScriptValue toolTip READ getToolTip)

public:
    // A wrapper of widget (a Widget) owned by owner; relays the widget's signals.
    ScriptWidget(QObject* widget, Script* owner);

public slots:
    QString getId() const;
    // The position relative to the parent.
    float getX() const;
    void setX(float x);
    float getY() const;
    void setY(float y);
    float getWidth() const;
    float getHeight() const;
    // The setters apply to the whole subtree.
    bool isVisible() const;
    void setVisible(bool visible);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    // Visible and enabled; the setter sets both.
    bool isActive() const;
    void setActive(bool active);
    // The tool tip's wrapper value; undefined when the widget has none.
    QScriptValue getToolTip() const;
    // The wrapper value of the widget itself when its id matches, else of the first match of
    // a depth-first search of its subtree; undefined when none matches.
    QScriptValue findWidget(const QString& id) const;
    // The ids of the direct children in child order.
    QStringList getChildIds() const;

signals:
    void doubleClicked();
    void pressed();
    void released();
    void entered();
    void exited();
    void move(const QMouseEvent* e);

protected:
    // The wrapped widget; null once it is deleted.
    Widget* widget() const;
    // The script value of an engine object through the owner; undefined for null.
    QScriptValue wrap(QObject* object) const;
};

using ScriptWidgetFactory = ScriptWrapperFactoryOf<ScriptWidget>;
